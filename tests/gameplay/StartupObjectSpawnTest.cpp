// The timed spawner of the forward-flying design: weighted choice, timing and its messages.

#include "gameplay/StartupObjectSpawn.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/DespawnManager.h"
#include "gameplay/PoolManager.h"
#include "gameplay/WorldTestSupport.h"

namespace game {
namespace {

// Tests the spawner at two levels. TagForRoll gets fixed rolls from a table, so the weighted
// choice is checked without any randomness. The other tests build a SpawnScene, which ties a pool
// manager, a despawn manager and the spawner to one player transform, then run simulated time and
// read the spawned objects from the despawner's trackedObjects. Building the scene does not
// advance time, so a test has to step it before it looks at anything set at start.
struct RollCase {
    std::vector<float> weights;
    float roll;
    PoolTag expected;
};

class WeightedChoiceTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(WeightedChoiceTest, TheFirstEntryWhoseRunningSumReachesTheRoll) {
    const RollCase& tc = GetParam();
    std::vector<ObjectSpawnModel> entries;
    // Alternate the kinds so that each entry is told apart.
    for (size_t i = 0; i < tc.weights.size(); ++i)
        entries.emplace_back(i % 2 ? PoolTag::Bullets : PoolTag::DestructableMetriod,
                             tc.weights[i]);
    // With weights 30 and 70 the running sums are 30 and 100. A roll of exactly 30 still belongs
    // to the first entry, and the next float above it to the second.
    EXPECT_EQ(StartupObjectSpawn::TagForRoll(entries, tc.roll), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, WeightedChoiceTest,
    ::testing::Values(RollCase{{30, 70}, 30.f, PoolTag::DestructableMetriod},
                      RollCase{{30, 70}, std::nextafter(30.f, 100.f), PoolTag::Bullets},
                      RollCase{{30, 70}, 100.f, PoolTag::Bullets},
                      RollCase{{30, 70}, 0.f, PoolTag::DestructableMetriod},
                      // Rounding past the total falls back to the first entry.
                      RollCase{{30, 70}, 100.5f, PoolTag::DestructableMetriod},
                      RollCase{{50}, 0.f, PoolTag::DestructableMetriod},
                      RollCase{{50}, 50.f, PoolTag::DestructableMetriod}));

struct SpawnScene {
    engine::testing::Harness h;
    StartupObjectSpawn* spawner = nullptr;
    DespawnManager* despawner = nullptr;
    engine::Transform* player = nullptr;

    // Without the pool the spawner still runs and picks its kind, but its request to the pool
    // manager fails.
    explicit SpawnScene(bool withPool) {
        h.BuildScene([&] {
            // Without the metriod pool there is only one of another kind.
            auto& pools = engine::GameObject::Create("Pools").AddComponent<PoolManager>();
            pools.pools = {{withPool ? PoolTag::DestructableMetriod : PoolTag::Bullets,
                            testsupport::Plain("Meteor"), 5}};
            auto& ship = engine::GameObject::Create("Player");
            ship.transform().SetPosition(glm::vec3(10.f, 0.f, 0.f));
            player = &ship.transform();
            despawner = &engine::GameObject::Create("Despawn").AddComponent<DespawnManager>();
            despawner->player = player;
            // Far beyond any distance reached here, so no object is dropped as left behind and the
            // size of trackedObjects equals the number of spawns.
            despawner->despawnDistanceBehind = 1e6f;
            spawner = &engine::GameObject::Create("Spawner").AddComponent<StartupObjectSpawn>();
            spawner->player = player;
            spawner->despawnManager = despawner;
            // Differs in both kind and weight from the entry the spawner sets at start, so a test
            // can see that this one was replaced.
            spawner->spawnables = {ObjectSpawnModel(PoolTag::Bullets, 5.f)};
        });
    }
};

TEST(StartupObjectSpawnTest, TheStartEntryReplacesTheSceneListAndSpawnsAheadOfThePlayer) {
    SpawnScene s(true);
    s.h.Step(1);
    ASSERT_EQ(s.spawner->spawnables.size(), 1u);
    EXPECT_EQ(s.spawner->spawnables[0].PoolTag(), PoolTag::DestructableMetriod);
    EXPECT_EQ(s.spawner->totalWeight, 50.f);

    s.h.RunFor(1.0);
    ASSERT_EQ(s.despawner->trackedObjects.size(), 1u);
    const glm::vec3 at = s.despawner->trackedObjects[0]->transform().position();
    // 250 ahead along the player's facing (+z), with at most 50 on each axis.
    EXPECT_LE(std::fabs(at.x - 10.f), 50.f);
    EXPECT_LE(std::fabs(at.y), 50.f);
    EXPECT_LE(std::fabs(at.z - 250.f), 50.f);
}

// The samples lie just before and after the spawns at 1.0, 2.5 and 4.0 s: the count is still 1 at
// 2.45 and is 2 at 2.55.
TEST(StartupObjectSpawnTest, SpawnsComeAtOneSecondAndThenEveryInterval) {
    SpawnScene s(true);
    const std::vector<std::pair<double, size_t>> timeline = {
        {0.9, 0}, {1.05, 1}, {2.45, 1}, {2.55, 2}, {4.05, 3}};
    double now = 0.0;
    for (const auto& [at, count] : timeline) {
        // RunFor takes a duration, not a point in time, so only the difference from the previous
        // sample is run.
        s.h.RunFor(at - now);
        now = at;
        EXPECT_EQ(s.despawner->trackedObjects.size(), count) << "at " << at << " s";
    }
}

TEST(StartupObjectSpawnTest, WithoutAPoolForTheKindBothFailuresAreLogged) {
    SpawnScene s(false);
    s.h.RunFor(1.05);
    EXPECT_TRUE(s.h.log().Contains("Pool with tag DestructableMetriod doesn't exist."));
    EXPECT_TRUE(s.h.log().Contains("Failed to spawn object from pool: DestructableMetriod"));
    // The failed spawn must not reach the despawner as an empty entry.
    EXPECT_TRUE(s.despawner->trackedObjects.empty());
}

TEST(StartupObjectSpawnTest, AnEmptyListFallsBackToMetriodsWithAMessage) {
    SpawnScene s(true);
    s.h.Step(1);
    // Cleared only after the first step, because the start would otherwise put its own entry back
    // into the list.
    s.spawner->spawnables.clear();
    EXPECT_EQ(s.spawner->GetWeightedRandomTag(), PoolTag::DestructableMetriod);
    EXPECT_TRUE(s.h.log().Contains("Spawnables list is empty."));
}

}  // namespace
}  // namespace game
