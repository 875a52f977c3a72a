/*
 * Drives coroutines and timed callbacks on a behaviour through a headless harness, stepping frames
 * by hand and comparing what has run with what should have. StartCoroutine runs a routine up to
 * its first wait before it returns, so several tests look at the results both before and after
 * h.Step. The routines report through references to vectors, counters and flags, which therefore
 * have to outlive them. The fixture supplies a fresh host and the `frames` list, and the
 * parameterised suites reuse it with tables of waits and of ways to end a host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    // The callback fills `host`, so the scene has to be built before a test body touches the
    // pointer. The extra step lets the host live through one frame before routines are started on
    // it.
    void SetUp() override {
        h.BuildScene([this] { host = &GameObject::Create("Host").AddComponent<Host>(); });
        h.Step(1);
    }
    engine::testing::Harness h;
    // Not owned here. It dangles once its object is destroyed, which one of the RoutineEndTest
    // cases does.
    Host* host = nullptr;
    std::vector<int> frames;  // Time::frameCount at each step of a routine
};

// Leaves count + 1 entries: one before each wait and one after the last. With count 3 started in
// frame 10 it records 10, 11, 12, 13; with count 0 it records once and ends without waiting.
Routine EveryFrame(std::vector<int>& out, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(Time::frameCount);
        co_await NextFrame();
    }
    out.push_back(Time::frameCount);
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    int startFrame = Time::frameCount;
    host->StartCoroutine(EveryFrame(frames, 3));
    EXPECT_EQ(frames, (std::vector<int>{startFrame}));
    // Three steps would finish the routine. The two extra ones would expose a routine that is
    // resumed after its end.
    h.Step(5);
    EXPECT_EQ(frames, (std::vector<int>{startFrame, startFrame + 1, startFrame + 2,
                                        startFrame + 3}))
        << "a routine must neither miss nor double a frame";
}

// Writes nothing before the wait, so a non-empty `out` means the wait has ended.
Routine WaitScaled(std::vector<int>& out, float seconds) {
    co_await WaitForSeconds(seconds);
    out.push_back(Time::frameCount);
}

Routine WaitReal(std::vector<int>& out, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    out.push_back(Time::frameCount);
}

// One wait and the outcome expected after framesToRun steps of 0.1 s unscaled time.
struct WaitCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    int framesToRun;
    bool expectDone;
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitFollowsItsClock) {
    const WaitCase& c = GetParam();
    // Set before the routine starts, so that its whole wait passes at this scale.
    Time::timeScale = c.timeScale;
    host->StartCoroutine(c.realtime ? WaitReal(frames, c.seconds) : WaitScaled(frames, c.seconds));
    // Scaled time per step is 0.1 * timeScale. At scale 0.5, nine steps give 0.45 s, just short of
    // a 0.5 s wait.
    h.Step(c.framesToRun, 0.1);
    EXPECT_EQ(!frames.empty(), c.expectDone);
}

// A 0.5 s wait at scale 1 is due at step five, so the table uses four and six steps and leaves
// rounding no say in the result. The zero wait runs at scale 0 to show that it ends on the next
// frame even while scaled time stands still.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"ScaledPasses", false, 0.5f, 1.f, 6, true},
                      WaitCase{"ScaledNotYet", false, 0.5f, 1.f, 4, false},
                      WaitCase{"ScaledFrozenAtTimeScaleZero", false, 0.5f, 0.f, 100, false},
                      WaitCase{"ScaledSlowMotion", false, 0.5f, 0.5f, 9, false},
                      WaitCase{"RealIgnoresTimeScaleZero", true, 0.5f, 0.f, 6, true},
                      WaitCase{"ZeroMeansNextFrame", false, 0.f, 0.f, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    // Awaiting a routine directly starts it at once, within the same call, and the outer one goes
    // on in the frame in which the inner one ends.
    co_await Inner(log);
    log.push_back("outer after inner");
    // Reached during the frame step and released at the end of that same frame, which is why a
    // single step is enough for the last entry.
    co_await WaitForEndOfFrame();
    log.push_back("outer end of frame");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    h.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                             "outer after inner", "outer end of frame"}));
}

// Takes a handle and not a Routine, so it waits on something already running by itself on the host
// and does not start it.
Routine WaitOn(RoutineHandle other, bool& after) {
    co_await other;
    after = true;
}

TEST_F(RoutineTest, WaitsForAnotherStartedRoutineAndStopsThroughHandle) {
    auto first = host->StartCoroutine(EveryFrame(frames, 100));
    bool after = false;
    host->StartCoroutine(WaitOn(first, after));
    h.Step(3);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_FALSE(after);
    // Stopping counts as an end for whoever waits on the handle: WaitOn must be released although
    // `first` never got through its 100 rounds.
    host->StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    // Taken after the stop, so later growth could only come from a resumed routine.
    size_t count = frames.size();
    h.Step(2);
    EXPECT_TRUE(after);
    EXPECT_EQ(frames.size(), count) << "a stopped routine must not resume";
}

Routine Until(bool& flag, bool& done) {
    // The lambda holds a reference, so each check reads the caller's current value and not the one
    // from the start.
    co_await WaitUntil([&] { return flag; });
    done = true;
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrame) {
    bool flag = false, done = false;
    host->StartCoroutine(Until(flag, done));
    h.Step(3);
    EXPECT_FALSE(done);
    flag = true;
    h.Step(1);
    EXPECT_TRUE(done);
}

struct DisableCase {
    const char* name;
    int how;  // 0 disable the behaviour, 1 deactivate the object, 2 destroy the object
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(RoutineEndTest, RoutinesEndWithTheirHost) {
    auto handle = host->StartCoroutine(EveryFrame(frames, 100));
    h.Step(2);
    switch (GetParam().how) {
        case 0: host->SetEnabled(false); break;
        case 1: host->gameObject().SetActive(false); break;
        case 2: Destroy(host->gameObject()); break;
    }
    // Gives the change one frame to take effect before the count is taken as the final one.
    h.Step(1);
    size_t count = frames.size();
    // A destroyed host must not be touched again. The other two are switched back on to show that
    // their routines stay ended and do not pick up where they left off.
    if (GetParam().how != 2) {
        host->SetEnabled(true);
        host->gameObject().SetActive(true);
    }
    h.Step(3);
    EXPECT_EQ(frames.size(), count);
    // The handle can still be asked after its host is gone.
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoutineEndTest,
                         ::testing::Values(DisableCase{"Disabled", 0},
                                           DisableCase{"Deactivated", 1},
                                           DisableCase{"Destroyed", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reaches the second increment only if the routine survives disabling its host, so `steps` tells
// the two outcomes apart.
Routine StopsItself(Host& host, int& steps) {
    ++steps;
    host.SetEnabled(false);  // ends this routine at its next wait
    co_await NextFrame();
    ++steps;
}

TEST_F(RoutineTest, RoutineDisablingItsOwnHostEndsAtItsNextWait) {
    int steps = 0;
    host->StartCoroutine(StopsItself(*host, steps));
    h.Step(3);
    EXPECT_EQ(steps, 1);
}

// The repeating call is due at 0.2, 0.5 and 0.8 s, the single one at 0.5 s. That gives one tick
// and no single call at 0.4 s, then two ticks and one call at 0.7 s.
TEST_F(RoutineTest, InvokeAndInvokeRepeatingFollowScaledTime) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    host->InvokeRepeating("tick", [&] { ++repeated; }, 0.2f, 0.3f);
    h.Step(4, 0.1);  // t = 0.4
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    h.Step(3, 0.1);  // t = 0.7
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    // Runs on to 1.7 s, well past the cancelled tick at 0.8 s, and also shows that Invoke fires
    // just once.
    h.Step(10, 0.1);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(once, 1);
    // A repeat interval of zero is reported as an error in the log.
    host->InvokeRepeating("bad", [] {}, 0.f, 0.f);
    EXPECT_TRUE(h.log().Contains("interval", log::Level::Error));
}

}  // namespace
