// Frame pacing on a scripted clock: how long each frame end sleeps and spins, what happens
// after an overrun, and how the manager takes over the engine's own cap.

#include "foundation/FrameRateManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace game {
namespace {

/// A clock that records sleeps and moves a little on every reading, as a real one does while
/// the pacing spins on it.
class ScriptedClock final : public engine::Clock {
public:
    static constexpr double kReadCost = 1e-5;

    double Now() override {
        ++reads;
        now += kReadCost;
        return now;
    }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        if (seconds > 0) now += seconds;
    }

    double now = 100.0;
    int reads = 0;
    std::vector<double> sleeps;
};

constexpr double kPeriod = 1.0 / 60.0;

class FrameRateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this] {
            auto& go = engine::GameObject::Create("FrameRateManager");
            go.SetActive(false);  // so the clock is in place before it wakes
            manager = &go.AddComponent<FrameRateManager>();
            manager->clock = &clock;
            go.SetActive(true);
        });
    }

    engine::testing::Harness h;
    ScriptedClock clock;
    FrameRateManager* manager = nullptr;
};

TEST_F(FrameRateManagerTest, AFrameEndingFourMillisecondsLateSleepsTwoAndSpinsTheRest) {
    // The previous target passed 4 ms ago.
    manager->currentFrameTime = clock.now - 0.004;
    const double target = manager->currentFrameTime + kPeriod;
    clock.reads = 0;
    manager->PaceFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    // 16.67 - 4 - 10 = 2.67 ms, truncated to whole milliseconds.
    EXPECT_DOUBLE_EQ(clock.sleeps[0], 0.002);
    EXPECT_GE(clock.now, target);
    EXPECT_LT(clock.now, target + 2 * ScriptedClock::kReadCost);
    EXPECT_GT(clock.reads, 2);  // it spun on the clock for the last 0.67 ms
    EXPECT_DOUBLE_EQ(manager->currentFrameTime, target);
}

TEST_F(FrameRateManagerTest, AFrameWithLessThanTheMarginLeftOnlySpins) {
    manager->currentFrameTime = clock.now - kPeriod + 0.005;  // 5 ms left after advancing
    const double target = manager->currentFrameTime + kPeriod;
    manager->PaceFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_GE(clock.now, target);
}

TEST_F(FrameRateManagerTest, AShortOverrunRunsOnWithoutWaitingAndKeepsTheSchedule) {
    // The frame ends half a period after its target.
    manager->currentFrameTime = clock.now - kPeriod * 1.5;
    const double target = manager->currentFrameTime + kPeriod;
    const double before = clock.now;
    manager->PaceFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_LT(clock.now - before, 1e-3);
    EXPECT_DOUBLE_EQ(manager->currentFrameTime, target);
}

TEST_F(FrameRateManagerTest, AnOverrunOfMoreThanAPeriodResetsTheTargetToNow) {
    // A 2-second stall (a slow load, the app in the background).
    manager->currentFrameTime = clock.now - 2.0;
    manager->PaceFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_NEAR(manager->currentFrameTime, clock.now, 2 * ScriptedClock::kReadCost);

    // The very next frame is paced again instead of running unpaced for two seconds.
    const double frameStart = clock.now;
    manager->PaceFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_DOUBLE_EQ(clock.sleeps[0], 0.006);
    EXPECT_NEAR(clock.now - frameStart, kPeriod, 2 * ScriptedClock::kReadCost);
}

TEST_F(FrameRateManagerTest, TheClockStaysExactOverHoursOfFrames) {
    // Ten hours of frames in: a float target would be off by whole frames here.
    const double tenHours = 36000.0;
    clock.now = 100.0 + tenHours;
    manager->currentFrameTime = clock.now - 0.004;
    const double target = manager->currentFrameTime + kPeriod;
    manager->PaceFrame();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.002, 1e-9);
    EXPECT_DOUBLE_EQ(manager->currentFrameTime, target);
}

TEST_F(FrameRateManagerTest, ANonPositiveTargetRateSwitchesPacingOff) {
    manager->TargetFrameRate = 0.f;
    const double target = manager->currentFrameTime;
    manager->PaceFrame();
    manager->PaceFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(manager->currentFrameTime, target);
    EXPECT_EQ(h.log().Count(engine::log::Level::Warning), 1u);
}

TEST(FrameRateManagerLifecycleTest, WakingLiftsTheEngineCapAndPacesEveryFrame) {
    engine::testing::Harness h;
    engine::Time::vSyncCount = 1;
    FrameRateManager* manager = nullptr;
    h.BuildScene([&] {
        manager = &engine::GameObject::Create("FrameRateManager").AddComponent<FrameRateManager>();
    });
    EXPECT_EQ(engine::Time::vSyncCount, 0);
    EXPECT_EQ(engine::Time::targetFrameRate, 9999);
    EXPECT_EQ(FrameRateManager::_instance.get(), manager);

    // Frames whose work takes no time at all end on the 60 Hz schedule of the frame clock.
    const double start = h.clock().Now();
    h.Step(60, 0.001);
    EXPECT_NEAR(h.clock().Now() - start, 1.0, 1e-9);
    EXPECT_NEAR(manager->currentFrameTime, h.clock().Now(), 1e-9);
}

TEST(FrameRateManagerLifecycleTest, ALaterManagerDestroysItselfAndTheFirstSurvives) {
    engine::testing::Harness h;
    FrameRateManager* first = nullptr;
    FrameRateManager* second = nullptr;
    h.SetScenes({
        {0, "First",
         [&] { first = &engine::GameObject::Create("Pacer").AddComponent<FrameRateManager>(); }},
        {1, "Second",
         [&] { second = &engine::GameObject::Create("Pacer").AddComponent<FrameRateManager>(); }},
    });
    h.LoadScene(0);
    engine::SceneManager::LoadScene(1);
    h.Step(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FrameRateManager::_instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<FrameRateManager>().size(), 1u);
}

}  // namespace
}  // namespace game
