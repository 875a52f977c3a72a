// The run's seed decides its course: the same seed and the same input play the same run frame by
// frame, two seeds lay out different courses, and with no seed set every run takes a new one
// from the clock and logs it.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "content/RunSeed.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/grid/BaseGridManager.h"
#include "gameplay/grid/Grid_ObstaclesChunkPosition.h"
#include "gameplay/grid/Grid_ObstaclesPattern.h"
#include "gameplay/grid/Grid_ObstaclesRandom.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

/// A whole gameplay scene of a returning player (tutorial done) with a fixed run seed.
class SeededRun {
public:
    explicit SeededRun(int32_t seed) {
        engine::Screen::Set(1080, 1920);
        content::RunSeed::Set(seed);
        engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
        // As in the game: the app-wide managers first (they outlive their scene), then the run.
        h.SetScenes(content::Scenes::BuildList());
        h.BuildScene([] { content::BuildAppManagers(); }, "Loading", 1);
        h.LoadScene(4);
    }
    ~SeededRun() {
        content::RunSeed::Clear();
        GameTime::SetGameplaySpeed(0.f);
        GameplayManager::hasLastRun = false;
        GameplayManager::lastRun = {};
    }

    engine::testing::Harness h;
};

struct Fnv {
    uint64_t value = 1469598103934665603ull;
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(std::bit_cast<uint32_t>(f)); }
    void Add(int i) { Add(static_cast<uint32_t>(i)); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

/// The state a player could see this frame: the ship, the score and multiplier, and where every
/// object each grid layer has placed stands.
uint64_t StateHash() {
    Fnv f;
    if (PlayableSpaceship* ship = PlayableSpaceship::Instance.get()) {
        f.Add(ship->transform().position());
        f.Add(ship->currentSpaceshipSpeed);
        f.Add(ship->burnOut);
        f.Add(ship->heart);
        f.Add(ship->nearMiss);
        f.Add(ship->kavachTimer);
        f.Add(ship->isDead() ? 1 : 0);
    }
    if (ScoreManager* keeper = ScoreManager::Instance.get()) {
        f.Add(keeper->score);
        f.Add(keeper->scoreMultiplier);
    }
    for (BaseGridManager* layer : engine::FindObjectsOfType<BaseGridManager>(true)) {
        const engine::Transform* placed = layer->activeObjectsContainer.get();
        if (!placed) continue;
        for (const engine::Transform* child : placed->children()) {
            f.Add(child->gameObject().activeSelf() ? 1 : 0);
            f.Add(child->position());
        }
    }
    return f.value;
}

/// The first `count` obstacles of the course, nearest first.
std::vector<glm::vec3> FirstObstacles(size_t count) {
    std::vector<glm::vec3> out;
    std::vector<BaseGridManager*> layers;
    for (auto* l : engine::FindObjectsOfType<Grid_ObstaclesPattern>(true)) layers.push_back(l);
    for (auto* l : engine::FindObjectsOfType<Grid_ObstaclesRandom>(true)) layers.push_back(l);
    for (auto* l : engine::FindObjectsOfType<Grid_ObstaclesChunkPosition>(true))
        layers.push_back(l);
    for (BaseGridManager* layer : layers)
        for (const auto& cell : layer->gridAreas)
            for (const auto& obstacle : cell->obstacles)
                if (obstacle) out.push_back(obstacle->transform().position());
    // In the order the ship meets them.
    std::stable_sort(out.begin(), out.end(),
                     [](const glm::vec3& a, const glm::vec3& b) { return a.z < b.z; });
    if (out.size() > count) out.resize(count);
    return out;
}

std::vector<uint64_t> PlayedHashes(int32_t seed, int frames) {
    SeededRun run(seed);
    Autopilot::Attach(AutopilotPolicy::Avoid);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < frames; ++i) {
        run.h.Step(1);
        hashes.push_back(StateHash());
    }
    return hashes;
}

TEST(RunSeedTest, TheSameSeedPlaysTheSameRunFrameByFrame) {
    // 30 s of the autopilot flying the whole scene, obstacles, pick-ups and speed-ups included.
    const std::vector<uint64_t> first = PlayedHashes(4242, 1800);
    const std::vector<uint64_t> second = PlayedHashes(4242, 1800);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "the runs parted at frame " << i;
    EXPECT_NE(first.front(), first.back()) << "the run moved";
}

std::vector<glm::vec3> CourseOf(int32_t seed) {
    SeededRun run(seed);
    run.h.Step(3);
    return FirstObstacles(50);
}

TEST(RunSeedTest, TwoSeedsLayOutDifferentCourses) {
    const std::vector<glm::vec3> a = CourseOf(1);
    const std::vector<glm::vec3> b = CourseOf(2);
    const std::vector<glm::vec3> again = CourseOf(1);
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(b.size(), 50u);
    EXPECT_EQ(a, again);
    size_t same = 0;
    for (size_t i = 0; i < a.size(); ++i) same += a[i] == b[i] ? 1 : 0;
    EXPECT_LT(same, 25u) << "most obstacles stand elsewhere";
}

TEST(RunSeedTest, TheGivenSeedIsLoggedAndWithoutOneEachRunTakesANewOne) {
    {
        SeededRun run(987654);
        EXPECT_EQ(run_test::LogCount(run.h, "Run seed: 987654"), 1u);
        EXPECT_EQ(content::RunSeed::Last(), 987654);
    }
    content::RunSeed::Clear();
    std::vector<int32_t> seeds;
    for (int i = 0; i < 3; ++i) {
        engine::testing::Harness h;
        h.BuildScene([] { content::BuildGameplayScene(); }, "Gameplay", 4);
        ASSERT_TRUE(content::RunSeed::Last());
        seeds.push_back(*content::RunSeed::Last());
        EXPECT_EQ(run_test::LogCount(h, "Run seed: " + std::to_string(seeds.back())), 1u);
        GameTime::SetGameplaySpeed(0.f);
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(seeds[1], seeds[2]);
}

}  // namespace
}  // namespace game
