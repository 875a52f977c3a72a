/*
 * Checks the tween library: easing curves, value and punch tweens, delayed calls, sequences,
 * killing by target or id, and routines that wait on a tween. Tests make a tween, step whole
 * frames and compare the value or the frame number at which something happened. A frame lasts 1/60
 * s unless a test passes another length, so 0.5 s is 30 frames. A new tween first advances in the
 * frame after it was made, and the frame counts in these tests depend on that. Time::timeScale and
 * the list of running tweens are shared state outside the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/fx/Tweens.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// An empty component: it gives tests something to start routines on and an object to use as a
// tween's target.
struct Host : Behaviour {};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this] {
            host = &GameObject::Create("Host").AddComponent<Host>();
            ring = &GameObject::Create("Ring").transform();
        });
        // One frame runs before each test, so tweens are made in a scene that is already running
        // and Time::frameCount has moved on from its start.
        h.Step(1);
    }

    // The getter and setter work on the fixture's alpha, so a test can see or change the value
    // between frames. The tween is returned without an ease or clock set, leaving those to the
    // caller.
    Tween Fade(float end, float duration) {
        return Tweens::To([this] { return alpha; }, [this](float a) { alpha = a; }, end, duration);
    }

    engine::testing::Harness h;
    Host* host = nullptr;
    Transform* ring = nullptr;
    float alpha = 0.f;
    std::vector<std::string> events;
};

// ---------------------------------------------------------------- easing

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MapsProgress) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-6f);
}

// Worked values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic is 1 - 0.125 = 0.875, InOutSine
// at 0.25 is (1 - cos(45 degrees)) / 2 = 0.1464, and OutSine at 1/3 is sin(30 degrees) = 0.5. NaN
// has to land on 0, since passing it on would write NaN into the tweened value.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},
                      EaseCase{Ease::OutSine, 1.f / 3.f, 0.5f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      // Out of range and NaN progress clamp to the ends.
                      EaseCase{Ease::OutQuad, -1.f, 0.f}, EaseCase{Ease::InOutSine, 2.f, 1.f},
                      EaseCase{Ease::Linear, std::nanf(""), 0.f}));

TEST(EaseCurves, EveryCurveRunsFromZeroToOneWithoutGoingBack) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        // The ends are compared exactly, not within a tolerance, because a finished tween is
        // expected to hit its end value to the last bit.
        EXPECT_EQ(ApplyEase(e, 0.f), 0.f);
        EXPECT_EQ(ApplyEase(e, 1.f), 1.f);
        float last = 0.f;
        for (int i = 1; i <= 100; ++i) {
            const float v = ApplyEase(e, i / 100.f);
            // Equal neighbours are allowed, as a curve may be nearly flat at its ends; a step
            // backwards is not.
            EXPECT_GE(v, last) << "ease " << static_cast<int>(e) << " at " << i;
            last = v;
        }
    }
}

// ---------------------------------------------------------------- value tweens

TEST_F(TweenTest, StartsInTheNextFrameFromTheValueThenAndEndsExactlyOnTheEnd) {
    alpha = 0.2f;
    Tween t = Fade(1.f, 0.5f).SetEase(Ease::Linear);
    alpha = 0.f;  // changed after the tween was made, before it first advanced
    h.Step(15);   // 0.25 s
    // Half of the way from 0 to 1. Had the start value been read when the tween was made, at 0.2,
    // the result would be 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(alpha, 0.5f, 1e-4f) << "the start value is read when the tween starts";
    // Frame 29 of 30: the tween must not finish early, and the next single step must end it with
    // exactly 1.
    h.Step(14);
    EXPECT_LT(alpha, 1.f);
    EXPECT_TRUE(t.IsActive());
    h.Step(1);
    EXPECT_EQ(alpha, 1.f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

struct ClockCase {
    const char* name;
    bool unscaled;
    // Applies to the whole run; at 0.5 a scaled tween of 0.5 s needs 60 frames instead of 30.
    float timeScale;
    int frames;  // frames of 1/60 s after the tween's first frame
    bool complete;
};

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, FadeFollowsItsClock) {
    const ClockCase& c = GetParam();
    alpha = 0.f;
    bool completed = false;
    Fade(1.f, 0.5f).SetUpdate(c.unscaled).OnComplete([&] { completed = true; });
    // Set after the tween was made, so the tween has to follow the clock as it advances rather
    // than take the scale at creation. It is put back before the checks because it is static and
    // would slow or stop later tests.
    Time::timeScale = c.timeScale;
    h.Step(c.frames);
    Time::timeScale = 1.f;
    EXPECT_EQ(completed, c.complete);
    if (c.complete) {
        EXPECT_EQ(alpha, 1.f);
    }
    if (!c.unscaled && c.timeScale == 0.f) {
        EXPECT_EQ(alpha, 0.f) << "no scaled time passed";
    }
}

// The pairs 29 and 30, and 59 and 60, bracket the exact frame of completion, so a tween that ends
// one frame early or late fails.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClockTest,
    ::testing::Values(ClockCase{"ScaledPausedNeverMoves", false, 0.f, 120, false},
                      ClockCase{"UnscaledRunsWhilePaused", true, 0.f, 30, true},
                      ClockCase{"UnscaledNotBeforeItsLength", true, 0.f, 29, false},
                      ClockCase{"ScaledAtFullSpeed", false, 1.f, 30, true},
                      ClockCase{"ScaledAtHalfSpeedTakesTwice", false, 0.5f, 59, false},
                      ClockCase{"ScaledAtHalfSpeedDone", false, 0.5f, 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayWaitsBeforeTakingTheStartValue) {
    alpha = 0.f;
    Fade(1.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // 29 of the 30 delay frames. The value changed after them must still become the start value,
    // which shows that the delay holds back the getter as well as the movement.
    h.Step(29);
    alpha = 0.6f;
    h.Step(1);  // the delay is over: the tween starts from 0.6
    EXPECT_NEAR(alpha, 0.6f, 1e-4f);
    // 15 of 30 frames from 0.6 to 1 give 0.6 + 0.4 * 0.5 = 0.8.
    h.Step(15);
    EXPECT_NEAR(alpha, 0.8f, 1e-3f);
    h.Step(15);
    EXPECT_EQ(alpha, 1.f);
}

TEST_F(TweenTest, VectorTweenReachesItsEnd) {
    glm::vec3 pos{0.f};
    Tweens::To([&] { return pos; }, [&](glm::vec3 p) { pos = p; }, glm::vec3(1, 2, 3), 0.2f);
    // 0.2 s are 12 frames; the thirteenth leaves room for rounding in the summed time.
    h.Step(13);
    EXPECT_EQ(pos, glm::vec3(1, 2, 3));
}

// ---------------------------------------------------------------- punch

struct PunchCase {
    const char* name;
    bool scale;  // scale or position
    glm::vec3 base;
    glm::vec3 punch;
    float duration;
    int vibrato;
    float elasticity;
    double frameDelta;
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, ShakesAndEndsExactlyOnTheBase) {
    const PunchCase& c = GetParam();
    if (c.scale)
        ring->SetLocalScale(c.base);
    else
        ring->SetLocalPosition(c.base);
    // Reads back the property the case tweens, so the loop below can treat scale and position
    // alike.
    auto read = [&] { return c.scale ? ring->localScale() : ring->localPosition(); };
    Tween t = c.scale ? Tweens::PunchScale(*ring, c.punch, c.duration, c.vibrato, c.elasticity)
                      : Tweens::PunchPosition(*ring, c.punch, c.duration, c.vibrato, c.elasticity);
    const glm::vec3 dir = glm::normalize(c.punch);
    float furthestOut = 0.f;
    float furthestBack = 0.f;
    // The limit of 1000 frames stops the loop if the punch never ends, and the assertion after it
    // then reports the failure.
    for (int i = 0; i < 1000 && t.IsActive(); ++i) {
        h.Step(1, c.frameDelta);
        // The signed distance from the base along the punch: positive means out in its direction,
        // negative means swung back past the base.
        const float along = glm::dot(read() - c.base, dir);
        furthestOut = std::max(furthestOut, along);
        furthestBack = std::min(furthestBack, along);
    }
    ASSERT_TRUE(t.IsComplete());
    // Compared exactly. Adding and subtracting an offset can leave rounding residue on a base such
    // as 0.3, and repeated punches would let that drift grow.
    EXPECT_EQ(read(), c.base) << "a punch must come to rest exactly on its base";
    // Damping and frame sampling keep the peak below the full punch, so 30 percent of its length
    // is asked for: about 0.52 for a punch of (1, 1, 1).
    EXPECT_GT(furthestOut, 0.3f * glm::length(c.punch)) << "it swung out towards the punch";
    if (c.elasticity == 0.f) {
        // Without elasticity the motion must stay on the punch's side of the base, so the minimum
        // never leaves its initial 0.
        EXPECT_EQ(furthestBack, 0.f) << "no swing past the base";
    } else {
        EXPECT_LT(furthestBack, 0.f) << "it swung back past the base";
    }
}

// OddBaseAndUnevenFrames uses a base that floats cannot hold exactly and frames of 0.013 s, which
// do not divide 0.4 s evenly, so the last frame overshoots the end. ScaleAt30Fps does the same
// with 7.5 frames.
INSTANTIATE_TEST_SUITE_P(
    Punches, PunchTest,
    ::testing::Values(
        PunchCase{"HudRingPulse", true, {1, 1, 1}, {1, 1, 1}, 0.25f, 10, 1.f, 1.0 / 60.0},
        PunchCase{"ScaleAt30Fps", true, {1, 1, 1}, {1, 1, 1}, 0.25f, 10, 1.f, 1.0 / 30.0},
        PunchCase{"OddBaseAndUnevenFrames",
                  true,
                  {0.3f, 2.7f, 1.1f},
                  {0.5f, 0.5f, 0.f},
                  0.4f,
                  7,
                  0.5f,
                  0.013},
        PunchCase{"PositionNoElasticity", false, {10, -4, 2}, {0, 3, 0}, 0.5f, 6, 0.f, 1.0 / 60.0},
        PunchCase{"PositionElastic", false, {-1, 0, 5}, {2, 0, 0}, 0.3f, 10, 1.f, 1.0 / 60.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- delayed calls and sequences

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndKillingCancelsIt) {
    int calls = 0;
    int cancelled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tween other = Tweens::DelayedCall(0.5f, [&] { ++cancelled; });
    h.Step(29);
    EXPECT_EQ(calls, 0);
    // Killed one frame before it is due, the latest point at which cancelling can still matter.
    other.Kill();
    h.Step(1);
    EXPECT_EQ(calls, 1);
    // A further second shows that the call is not repeated.
    h.Step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, SequenceRunsIntervalsTweensAndCallbacksInOrder) {
    // The splash timeline: wait 1 s, fade in 0.5 s; then a second tween holds 0.5 s and fades
    // out 0.5 s; at its end the next scene is due.
    alpha = 0.f;
    std::vector<std::pair<std::string, int>> log;
    auto note = [&](std::string what) { log.emplace_back(std::move(what), Time::frameCount); };
    const int start = Time::frameCount;
    // Callbacks take no time of their own, so entries on either side of one share a frame. The
    // follow-up fade is made inside OnComplete, and so its own delay starts to count one frame
    // later.
    Tweens::Sequence()
        .AppendCallback([&] { note("begin"); })
        .AppendInterval(1.f)
        .AppendCallback([&] { note("interval over alpha=" + std::to_string(alpha)); })
        .Append(Fade(1.f, 0.5f))
        .AppendCallback([&] { note("faded in"); })
        .OnComplete([&] {
            note("sequence complete");
            Fade(0.f, 0.5f).SetDelay(0.5f).OnComplete([&] { note("faded out"); });
        });
    h.Step(200);
    // Asserted, because the checks below index into the log and would read past its end if an
    // entry were missing.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], (std::pair<std::string, int>{"begin", start + 1}));
    // Alpha is still 0 when the interval ends, so the callback runs before the fade that follows
    // it has moved anything.
    EXPECT_EQ(log[1].first, "interval over alpha=0.000000");
    EXPECT_EQ(log[1].second, start + 60);
    // 60 frames of waiting plus 30 of fading give frame 90, and the sequence completes in that
    // same frame. The second fade then takes 30 frames of delay and 30 of movement, ending at 150.
    EXPECT_EQ(log[2], (std::pair<std::string, int>{"faded in", start + 90}));
    EXPECT_EQ(log[3], (std::pair<std::string, int>{"sequence complete", start + 90}));
    // The second tween was made in frame 90 and first advances in frame 91.
    EXPECT_EQ(log[4], (std::pair<std::string, int>{"faded out", start + 150}));
    EXPECT_EQ(alpha, 0.f);
}

// Join starts b together with a. After 15 frames b has used up its 0.25 s while a is on its way;
// had b been appended, it would not have moved yet.
TEST_F(TweenTest, JoinedTweensPlayTogether) {
    float a = 0.f, b = 0.f;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.5f))
        .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 0.25f));
    h.Step(15);
    EXPECT_EQ(b, 1.f);
    EXPECT_LT(a, 1.f);
    EXPECT_GT(a, 0.f);
}

TEST_F(TweenTest, AddingToASequenceThatStartedIsRefused) {
    TweenSequence seq = Tweens::Sequence();
    seq.AppendInterval(1.f);
    // Stepping starts the sequence, after which its length is fixed. The later AppendInterval must
    // change nothing and log an error, so Duration stays 1 instead of becoming 6.
    h.Step(2);
    seq.AppendInterval(5.f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    EXPECT_TRUE(h.log().Contains("before the sequence starts", log::Level::Error));
}

TEST_F(TweenTest, ASequenceCannotNestItself) {
    TweenSequence seq = Tweens::Sequence();
    seq.Append(seq);
    EXPECT_TRUE(h.log().Contains("cannot contain itself", log::Level::Error));
    // The refused call leaves the sequence itself usable; it is neither killed nor completed by
    // the mistake.
    EXPECT_TRUE(seq.IsActive());
}

// ---------------------------------------------------------------- killing

struct KillCase {
    const char* name;
    int key;  // 0: object a, 1: object b, 2: id "fade", 3: a plain pointer
    bool complete;
    // Which of the four tweens must stand still after the kill; the others must go on moving.
    bool aStopped, bStopped, idStopped, plainStopped;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// Four equal tweens run at once, tied to an object reference, an object pointer, a string id and a
// pointer to a plain struct. Killing through one key must stop its own tween and leave the other
// three running.
TEST_P(TweenKillTest, KillsOnlyTheTweensOfItsTarget) {
    const KillCase& c = GetParam();
    Host* a = host;
    Transform* b = ring;
    struct Plain {
        float v = 0.f;
    } plain;
    float va = 0.f, vb = 0.f, vid = 0.f;
    int completions = 0;
    auto make = [&](float& v) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f).OnComplete([&] {
            ++completions;
        });
    };
    make(va).SetTarget(*a);
    make(vb).SetTarget(b);
    make(vid).SetId("fade");
    Tweens::To([&] { return plain.v; }, [&](float x) { plain.v = x; }, 1.f, 1.f)
        .SetTarget(&plain)
        .OnComplete([&] { ++completions; });
    // Six of 60 frames, so every tween has started and none is near its end when the kill comes.
    h.Step(6);
    int killed = 0;
    switch (c.key) {
        case 0:
            killed = Tweens::Kill(*a, c.complete);
            break;
        case 1:
            killed = Tweens::Kill(b, c.complete);
            break;
        case 2:
            killed = Tweens::Kill("fade", c.complete);
            break;
        default:
            killed = Tweens::Kill(&plain, c.complete);
            break;
    }
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    // Taken after the kill, so a tween that was told to complete already stands at 1 here and must
    // still do so six frames later.
    const float before[4] = {va, vb, vid, plain.v};
    h.Step(6);
    const bool stopped[4] = {c.aStopped, c.bStopped, c.idStopped, c.plainStopped};
    const float after[4] = {va, vb, vid, plain.v};
    for (int i = 0; i < 4; ++i) {
        if (stopped[i]) {
            EXPECT_EQ(after[i], before[i]) << "tween " << i << " kept playing";
            // Stopped with completion means exactly 1 and one OnComplete call; stopped without it
            // means frozen part of the way, with no callback.
            EXPECT_EQ(after[i] == 1.f, c.complete) << "tween " << i;
        } else {
            EXPECT_GT(after[i], before[i]) << "tween " << i << " was stopped too";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TweenKillTest,
    ::testing::Values(KillCase{"ByObject", 0, false, true, false, false, false},
                      KillCase{"ByObjectPointer", 1, false, false, true, false, false},
                      KillCase{"ById", 2, false, false, false, true, false},
                      KillCase{"ByPlainPointer", 3, false, false, false, false, true},
                      KillCase{"CompletingById", 2, true, false, false, true, false},
                      KillCase{"CompletingByObject", 0, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sequence lasts 0.5 + 0.25 s, 45 frames. The 70 frames run here cover it whether or not the
// killed tween's slot is still waited out.
TEST_F(TweenTest, KillingANestedTweenLetsItsSequenceCarryOn) {
    float a = 0.f;
    bool done = false;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.5f).SetId("a"))
        .AppendInterval(0.25f)
        .OnComplete([&] { done = true; });
    h.Step(10);
    EXPECT_EQ(Tweens::Kill("a"), 1);
    // Read after the kill, so a differing value at the end would mean the nested tween was still
    // being advanced.
    const float frozen = a;
    h.Step(60);
    EXPECT_EQ(a, frozen);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ATweenWhoseTargetDiedIsKilledSilently) {
    GameObject* logo = nullptr;
    h.BuildScene([&] {
        logo = &GameObject::Create("Logo");
        host = &logo->AddComponent<Host>();
    });
    int sets = 0;
    bool completed = false;
    Tween t = Tweens::To([] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f)
                  .SetTarget(*host)
                  .OnComplete([&] { completed = true; });
    h.Step(5);
    const int setsBefore = sets;
    // Makes sure the tween was really running, otherwise the silence checked later would prove
    // nothing.
    EXPECT_GT(setsBefore, 0);
    Destroy(*logo);
    h.Step(1);  // destroyed at the end of this frame
    // Destruction takes effect at the end of the frame, so the setter may still be called during
    // it; counting starts after that.
    const int setsAtDeath = sets;
    h.Step(120);
    EXPECT_EQ(sets, setsAtDeath) << "no setter call after the target died";
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    // The end of a target is an ordinary event, so the tween must go away without an error in the
    // log and without OnComplete.
    EXPECT_EQ(h.log().Count(log::Level::Error), 0u);
}

TEST_F(TweenTest, ASequenceLinkedThroughANestedTweenDiesWithItsTarget) {
    Transform* logo = nullptr;
    h.BuildScene([&] { logo = &GameObject::Create("Logo").transform(); });
    bool completed = false;
    Tweens::Sequence()
        .AppendInterval(0.5f)
        .Append(Tweens::PunchScale(*logo, {1, 1, 1}, 0.5f))
        .OnComplete([&] { completed = true; });
    h.Step(3);
    // Three frames in, the sequence is still in its interval and the punch has not begun. No
    // SetTarget is called: PunchScale ties itself to the transform, and through it the whole
    // sequence must die.
    Destroy(logo->gameObject());
    h.Step(120);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---------------------------------------------------------------- routines

Routine AwaitTween(Tween t, std::vector<int>& resumed) {
    co_await t;
    resumed.push_back(Time::frameCount);
}

// Waits through WaitForCompletion instead of the tween itself; the test below expects both forms
// to resume in the same frame.
Routine AwaitCompletion(Tween t, std::vector<int>& resumed) {
    co_await t.WaitForCompletion();
    resumed.push_back(Time::frameCount);
}

TEST_F(TweenTest, RoutineResumesTheFrameAfterTheTweenCompleted) {
    std::vector<int> resumed;
    int completedFrame = 0;
    Tween t = Fade(1.f, 0.5f).OnComplete([&] { completedFrame = Time::frameCount; });
    host->StartCoroutine(AwaitTween(t, resumed));
    host->StartCoroutine(AwaitCompletion(t, resumed));
    h.Step(40);
    // If the tween never completed, the expected frame below would be computed from 0 and mean
    // nothing.
    ASSERT_GT(completedFrame, 0);
    EXPECT_EQ(resumed, (std::vector<int>{completedFrame + 1, completedFrame + 1}));
}

TEST_F(TweenTest, RoutineWaitingOnAKilledTweenResumes) {
    std::vector<int> resumed;
    Tween t = Fade(1.f, 10.f);
    host->StartCoroutine(AwaitTween(t, resumed));
    h.Step(3);
    EXPECT_TRUE(resumed.empty());
    // A kill never runs OnComplete, yet a waiting routine must be released, or it would hang for
    // good.
    t.Kill();
    h.Step(1);
    EXPECT_EQ(resumed.size(), 1u);
}

TEST_F(TweenTest, AwaitingAnEndedTweenDoesNotWait) {
    std::vector<int> resumed;
    Tween t = Fade(1.f, 0.1f);
    // Completing takes effect at once: alpha is 1 before a frame has run, although the tween never
    // advanced.
    t.Complete();
    EXPECT_EQ(alpha, 1.f);
    const int now = Time::frameCount;
    host->StartCoroutine(AwaitTween(t, resumed));
    // The routine ran to its end inside StartCoroutine, in the current frame, because awaiting an
    // ended tween does not suspend it.
    EXPECT_EQ(resumed, (std::vector<int>{now}));
}

TEST_F(TweenTest, TweensMadeInACallbackStartTheFrameAfter) {
    std::vector<float> seen;
    float v = 0.f;
    Tweens::DelayedCall(0.1f, [&] {
        Tweens::To([&] { return v; },
                   [&](float x) {
                       v = x;
                       seen.push_back(x);
                   },
                   1.f, 0.1f);
    });
    // The delayed call fires in the sixth frame and makes the tween there. Its setter must stay
    // silent until the seventh, so a new tween does not use up time from the frame that created
    // it.
    h.Step(6);
    EXPECT_TRUE(seen.empty());
    h.Step(1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TweenTest, PausedTweenHoldsItsValue) {
    Tween t = Fade(1.f, 0.5f);
    h.Step(10);
    t.Pause();
    const float held = alpha;
    h.Step(60);
    EXPECT_EQ(alpha, held);
    t.Play();
    // 10 frames before the pause and 20 after it make the full 30, so the 60 paused frames must
    // not count towards the tween's time.
    h.Step(20);
    EXPECT_EQ(alpha, 1.f);
}

}  // namespace
