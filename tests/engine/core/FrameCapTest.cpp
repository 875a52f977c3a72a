// The engine's frame-rate cap on a scripted clock: how long each frame waits, and what happens
// when the cap changes or a frame overruns.

#include "engine/core/FrameCap.h"

#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A clock that records sleeps and moves a little on every reading, as a real one does while
/// the cap spins on it.
class ScriptedClock final : public Clock {
public:
    static constexpr double kReadCost = 1e-5;
    double Now() override {
        now += kReadCost;
        return now;
    }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        if (seconds > 0) now += seconds;
    }
    double now = 50.0;
    std::vector<double> sleeps;
};

constexpr double kPeriod = 1.0 / 60.0;

TEST(FrameCapTest, FramesOfLittleWorkEndOnTheCapsSchedule) {
    ScriptedClock clock;
    FrameCap cap;
    cap.Wait(clock, 60);  // the first frame under a cap only sets the schedule
    const double start = cap.target();
    for (int i = 1; i <= 120; ++i) {
        clock.now += 0.003;  // the frame's work
        cap.Wait(clock, 60);
        EXPECT_NEAR(clock.now, start + i * kPeriod, 2 * ScriptedClock::kReadCost) << i;
    }
    // Each wait slept to the margin in whole milliseconds and spun the rest.
    ASSERT_EQ(clock.sleeps.size(), 120u);
    EXPECT_DOUBLE_EQ(clock.sleeps.back(), 0.011);
}

TEST(FrameCapTest, AnOverrunOfMoreThanAPeriodStartsTheScheduleAgain) {
    ScriptedClock clock;
    FrameCap cap;
    cap.Wait(clock, 60);
    clock.now += 0.5;  // a long load
    cap.Wait(clock, 60);
    EXPECT_TRUE(clock.sleeps.empty());
    const double restart = clock.now;
    clock.now += 0.001;
    cap.Wait(clock, 60);
    EXPECT_NEAR(clock.now, restart + kPeriod, 2 * ScriptedClock::kReadCost);
}

TEST(FrameCapTest, AShortOverrunKeepsTheScheduleWithoutWaiting) {
    ScriptedClock clock;
    FrameCap cap;
    cap.Wait(clock, 60);
    const double start = cap.target();
    clock.now += kPeriod * 1.5;  // half a frame late
    cap.Wait(clock, 60);
    EXPECT_TRUE(clock.sleeps.empty());
    cap.Wait(clock, 60);  // the next one catches up to the schedule
    EXPECT_NEAR(clock.now, start + 2 * kPeriod, 2 * ScriptedClock::kReadCost);
}

TEST(FrameCapTest, NoCapNeverWaitsAndANewCapCountsFromItsFirstFrame) {
    ScriptedClock clock;
    FrameCap cap;
    for (int rate : {-1, 0}) {
        cap.Wait(clock, rate);
        cap.Wait(clock, rate);
    }
    EXPECT_TRUE(clock.sleeps.empty());
    cap.Wait(clock, 30);
    const double start = cap.target();
    cap.Wait(clock, 30);
    EXPECT_NEAR(clock.now, start + 1.0 / 30.0, 2 * ScriptedClock::kReadCost);
    cap.Wait(clock, 60);  // changed: the schedule starts again from this frame
    EXPECT_NEAR(cap.target(), clock.now, 2 * ScriptedClock::kReadCost);
}

TEST(FrameCapTest, AVirtualClockJumpsToTheTarget) {
    ManualClock clock;
    FrameCap cap;
    cap.Wait(clock, 60);
    cap.Wait(clock, 60);
    EXPECT_NEAR(clock.Now(), kPeriod, 1e-12);
}

}  // namespace
}  // namespace engine
