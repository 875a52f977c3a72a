// The despawner: objects that fell behind the player are deactivated, inactive ones forgotten.

#include "gameplay/DespawnManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"

namespace game {
namespace {

// One object position and the expected outcome. The player stands at z 100, so z 80 is exactly 20
// behind and stays, while 79.99 is 20.01 behind and goes.
struct BehindCase {
    const char* name;
    float z;
    bool staysActive;
};

class DespawnDistanceTest : public ::testing::TestWithParam<BehindCase> {};

TEST_P(DespawnDistanceTest, AnObjectFarEnoughBehindIsDeactivatedAndDropped) {
    const BehindCase& tc = GetParam();
    engine::testing::Harness h;
    DespawnManager* despawner = nullptr;
    engine::GameObject* object = nullptr;
    // The lambda captures by reference to fill the pointers declared above, which the checks use
    // once the scene is built.
    h.BuildScene([&] {
        auto& player = engine::GameObject::Create("Player");
        player.transform().SetPosition(glm::vec3(0.f, 0.f, 100.f));
        despawner = &engine::GameObject::Create("Despawn").AddComponent<DespawnManager>();
        despawner->player = &player.transform();
        object = &engine::GameObject::Create("Meteor");
        object->transform().SetPosition(glm::vec3(5.f, 0.f, tc.z));
        despawner->TrackObject(*object);
    });
    h.Step(1);
    EXPECT_EQ(object->activeSelf(), tc.staysActive);
    // Deactivating and forgetting go together: the single tracked object is either active and
    // listed, or inactive and off the list.
    EXPECT_EQ(despawner->trackedObjects.size(), tc.staysActive ? 1u : 0u);
}

// The case names become part of the test names, where GoogleTest accepts no spaces, so they are
// written as one word.
INSTANTIATE_TEST_SUITE_P(Distances, DespawnDistanceTest,
                         ::testing::Values(BehindCase{"Ahead", 150.f, true},
                                           BehindCase{"ExactlyTheDistanceBehind", 80.f, true},
                                           BehindCase{"ALittleFarther", 79.99f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DespawnManagerTest, AnObjectDeactivatedElsewhereIsDroppedAtTheNextFrameEveryTimeListed) {
    engine::testing::Harness h;
    DespawnManager* despawner = nullptr;
    engine::GameObject* taken = nullptr;
    h.BuildScene([&] {
        auto& player = engine::GameObject::Create("Player");
        despawner = &engine::GameObject::Create("Despawn").AddComponent<DespawnManager>();
        despawner->player = &player.transform();
        taken = &engine::GameObject::Create("Star");
        despawner->TrackObject(*taken);
        // Tracked twice on purpose: the list keeps duplicates, so it holds three entries for two
        // objects.
        despawner->TrackObject(*taken);
        despawner->TrackObject(engine::GameObject::Create("Other"));
    });
    h.Step(1);
    // Nothing is dropped while the objects are active and not behind the player, which shows that
    // the later drop comes from the deactivation.
    ASSERT_EQ(despawner->trackedObjects.size(), 3u);
    taken->SetActive(false);
    h.Step(1);
    // Both entries of the star must go in the same frame, including the one directly after a
    // removed entry. The assert also guards the index below.
    ASSERT_EQ(despawner->trackedObjects.size(), 1u);
    EXPECT_EQ(despawner->trackedObjects[0]->name(), "Other");
}

}  // namespace
}  // namespace game
