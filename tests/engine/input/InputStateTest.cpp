/*
 * Drives the engine's input with scripted touches, keys, text and mouse events and checks what
 * game code reads in each frame. Events are posted first, through InputDriver or straight into
 * InputState::Current(), and show up in Input once the harness steps a frame, so post, step and
 * read must stay in that order. TouchProbe copies the touches it sees in Update into a log kept by
 * the test, which lets tests compare frames that have already passed. InputState and Screen are
 * reached through static calls, so each test builds a harness before it posts anything, and tests
 * that change the screen set it again at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/headless/InputDriver.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

// What a game component sees in its Update: every touch of the frame.
struct Seen {
    double time;  // Time::time of the frame
    std::vector<Touch> touches;
};

// Reads Input from inside Update, the same moment at which a game component would, rather than
// after the frame has finished.
class TouchProbe : public Behaviour {
public:
    // Not owned. It must be set before the first Update, which dereferences it unchecked, and the
    // vector must stay alive while frames run.
    std::vector<Seen>* log = nullptr;
    void Update() override {
        Seen s{Time::time, {}};
        // Touches are copied by value, so the log keeps a frame's phases after the input state has
        // moved on.
        for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::GetTouch(i));
        log->push_back(s);
    }
};

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The probe gets the address of the member vector itself, which stays put while its
        // entries are reallocated as the log grows.
        h.BuildScene(
            [this] { GameObject::Create("Probe").AddComponent<TouchProbe>().log = &seen; });
    }
    /// Runs one frame and returns what the probe saw in it.
    const Seen& Frame() {
        h.Step();
        // The reference points into a vector that grows with every frame, so it holds only until
        // the next Frame() call. Tests that compare several frames copy the result into a Seen.
        return seen.back();
    }
    engine::testing::Harness h;
    engine::testing::InputDriver input;
    std::vector<Seen> seen;
};

// One step of a scripted touch: what is posted before the frame, and what the frame shows.
struct TouchStep {
    const char* post;  // "down", "move", "up", "cancel" or "" (nothing)
    // Used by "down" and "move" alone; the other steps leave it as {}.
    glm::vec2 pos;
    // With 0 here the three expectations below are not checked.
    int expectedCount;
    TouchPhase expectedPhase;
    glm::vec2 expectedPosition;
    glm::vec2 expectedDelta;
};

// Maps one scripted step to a driver call for finger 3. A string that matches none of the four
// names posts nothing, which is how "" gives an idle frame.
void PostStep(engine::testing::InputDriver& input, const TouchStep& s) {
    const std::string p = s.post;
    if (p == "down") input.Hold(3, s.pos);
    if (p == "move") input.Move(3, s.pos);
    if (p == "up") input.Release(3);
    if (p == "cancel") input.Cancel(3);
}

TEST_F(InputStateTest, TouchPhasesFollowTheFingerFrameByFrame) {
    // The rows form one continuous gesture, so each expectation depends on the rows before it. The
    // delta is measured against the previous frame: moving from {100, 200} to {130, 180} gives
    // {30, -20}, and the idle frame after it gives {0, 0} again. The release keeps the last
    // position, since "up" carries none.
    const std::vector<TouchStep> steps = {
        {"down", {100, 200}, 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"", {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {"move", {130, 180}, 1, TouchPhase::Moved, {130, 180}, {30, -20}},
        {"", {}, 1, TouchPhase::Stationary, {130, 180}, {0, 0}},
        {"move", {130, 180}, 1, TouchPhase::Stationary, {130, 180}, {0, 0}},  // no motion
        {"up", {}, 1, TouchPhase::Ended, {130, 180}, {0, 0}},
        {"", {}, 0, TouchPhase::Canceled, {}, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        PostStep(input, steps[i]);
        const Seen& f = Frame();
        // This has to be an ASSERT, because touches[0] is read below and would be out of bounds on
        // an empty list.
        ASSERT_EQ(static_cast<int>(f.touches.size()), steps[i].expectedCount);
        // The last row expects no touch, so its phase and vectors are mere fillers.
        if (steps[i].expectedCount == 0) continue;
        const Touch& t = f.touches[0];
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, steps[i].expectedPhase);
        EXPECT_EQ(t.position, steps[i].expectedPosition);
        EXPECT_EQ(t.deltaPosition, steps[i].expectedDelta);
    }
}

// A canceled finger goes from Began to Canceled to gone without ever showing Ended, so code that
// waits for Ended alone would not notice it. The at(0) calls throw if the probe saw no touch,
// which gtest reports as a failure.
TEST_F(InputStateTest, CanceledTouchIsReportedOnceThenGone) {
    input.Hold(3, {10, 10});
    EXPECT_EQ(Frame().touches.at(0).phase, TouchPhase::Began);
    input.Cancel(3);
    EXPECT_EQ(Frame().touches.at(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(InputStateTest, EveryPhaseOfAQuickTapIsSeenInItsOwnFrame) {
    // Down, move, up and a second down all arrive before one frame: no begin or end is lost.
    InputState::Current().TouchDown(0, {50, 60});
    // No frame runs between these calls, so the input state has to keep the order of events
    // itself.
    InputState::Current().TouchMove(0, {55, 60});
    InputState::Current().TouchUp(0);
    InputState::Current().TouchDown(0, {57, 61});

    struct Expect {
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
        int tapCount;
    };
    // A finger shows one phase per frame, so the four events spread over three frames. The first
    // takes the down at {50, 60}; the second takes move and release together, with delta 55 - 50 =
    // 5; the third takes the second down. That down has delta {0, 0} and not {2, 1}, because a new
    // touch does not continue the old one. Its tapCount is 2, as it follows quickly and close by.
    const std::vector<Expect> frames = {
        {TouchPhase::Began, {50, 60}, {0, 0}, 1},
        {TouchPhase::Ended, {55, 60}, {5, 0}, 1},  // the move lands with the release
        {TouchPhase::Began, {57, 61}, {0, 0}, 2},
        {TouchPhase::Stationary, {57, 61}, {0, 0}, 2},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Seen& f = Frame();
        ASSERT_EQ(f.touches.size(), 1u);
        EXPECT_EQ(f.touches[0].phase, frames[i].phase);
        EXPECT_EQ(f.touches[0].position, frames[i].position);
        EXPECT_EQ(f.touches[0].deltaPosition, frames[i].delta);
        EXPECT_EQ(f.touches[0].tapCount, frames[i].tapCount);
    }
    // An event still waiting here would surface as input in some later frame.
    EXPECT_EQ(InputState::Current().pendingCount(), 0u);
}

TEST_F(InputStateTest, TapIsBeganInOneFrameAndEndedInTheNext) {
    input.Tap({300, 400});
    // These are copies, not references, because the next Frame() appends to the log and may move
    // its entries.
    const Seen first = Frame();
    const Seen second = Frame();
    const Seen third = Frame();
    ASSERT_EQ(first.touches.size(), 1u);
    EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
    // Tap() was given no finger and lands on finger 0. QuickTapNearTheLastOneCountsUp depends on
    // this when it holds finger 0 for its second touch.
    EXPECT_EQ(first.touches[0].fingerId, 0);
    ASSERT_EQ(second.touches.size(), 1u);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(third.touches.empty());
}

TEST_F(InputStateTest, FingersAreIndependentAndListedInTheOrderTheyWentDown) {
    input.Hold(7, {10, 10});
    Frame();
    input.Hold(2, {900, 10});
    const Seen both = Frame();
    ASSERT_EQ(both.touches.size(), 2u);
    // Finger 7 comes first although 2 is the smaller id: the list follows the order of going down,
    // not the ids.
    EXPECT_EQ(both.touches[0].fingerId, 7);
    EXPECT_EQ(both.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(both.touches[1].fingerId, 2);
    EXPECT_EQ(both.touches[1].phase, TouchPhase::Began);

    // Both events show in the same frame. Only events of the same finger have to wait for each
    // other.
    input.Release(7);
    input.Move(2, {905, 12});
    const Seen lifted = Frame();
    ASSERT_EQ(lifted.touches.size(), 2u);
    EXPECT_EQ(lifted.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(lifted.touches[1].phase, TouchPhase::Moved);

    const Seen after = Frame();
    ASSERT_EQ(after.touches.size(), 1u);
    // Finger 2 has moved from index 1 to index 0 now that finger 7 is gone, so an index does not
    // identify a finger across frames; fingerId does.
    EXPECT_EQ(after.touches[0].fingerId, 2);
}

TEST_F(InputStateTest, EventsForAFingerThatIsNotDownAreIgnored) {
    input.Move(4, {1, 1});
    input.Release(4);
    EXPECT_TRUE(Frame().touches.empty());
    // The stray events must be dropped, not queued, or they could act on a later touch of finger
    // 4.
    EXPECT_EQ(InputState::Current().pendingCount(), 0u);
}

struct DoubleTapCase {
    // Seconds from the beginning of the first tap to the beginning of the second.
    double gap;
    // Fixed length of a frame in seconds, passed to the harness.
    double frameDelta;
};

// gtest finds this overload by argument-dependent lookup and prints the text in failure messages
// in place of raw bytes.
void PrintTo(const DoubleTapCase& c, std::ostream* os) {
    *os << "gap " << c.gap << " s, frames of " << c.frameDelta << " s";
}

class DoubleTapGapTest : public ::testing::TestWithParam<DoubleTapCase> {};

TEST_P(DoubleTapGapTest, SecondTapBeginsNoSoonerThanTheGapAfterTheFirst) {
    const auto c = GetParam();
    engine::testing::HarnessOptions options;
    options.frameDelta = c.frameDelta;
    engine::testing::Harness h(options);
    std::vector<Seen> seen;
    h.BuildScene([&] { GameObject::Create("Probe").AddComponent<TouchProbe>().log = &seen; });
    h.Step(3);
    engine::testing::InputDriver input;
    input.DoubleTap({200, 300}, c.gap);
    // The extra 0.2 s leaves several frames for the second tap, which may begin up to one frame
    // later than the gap.
    h.RunFor(c.gap + 0.2);

    std::vector<double> began;
    for (auto& s : seen)
        for (auto& touch : s.touches)
            if (touch.phase == TouchPhase::Began) began.push_back(s.time);
    ASSERT_EQ(began.size(), 2u);
    // A tap can only begin on a frame, so the gap is rounded up to the next one. With a gap of
    // 0.31 s and frames of 1/30 s, nine frames make 0.3 s, which is too early, and ten make 0.333
    // s, below the upper bound of 0.343 s. The 1e-6 absorbs rounding in the summed frame times.
    const double between = began[1] - began[0];
    EXPECT_GE(between, c.gap - 1e-6);
    EXPECT_LT(between, c.gap + c.frameDelta + 1e-6);
}

// A gap of 0.02 s is longer than one 1/60 s frame, so the second tap has to wait for the second
// frame, at about 0.033 s.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapGapTest,
                         ::testing::Values(DoubleTapCase{0.1, 1.0 / 60},
                                           DoubleTapCase{0.29, 1.0 / 60},
                                           DoubleTapCase{0.31, 1.0 / 60},
                                           DoubleTapCase{0.31, 1.0 / 30},
                                           DoubleTapCase{0.02, 1.0 / 60}));

struct TapCountCase {
    // Also serves as the test name suffix, so it must be unique within the suite and hold only
    // characters gtest accepts in names.
    const char* name;
    double pauseSeconds;  // between the first release and the second touch
    glm::vec2 second;
    int expected;
};

void PrintTo(const TapCountCase& c, std::ostream* os) {
    *os << c.name;
}

class TapCountTest : public ::testing::TestWithParam<TapCountCase> {};

TEST_P(TapCountTest, QuickTapNearTheLastOneCountsUp) {
    const auto c = GetParam();
    engine::testing::Harness h;
    Screen::Set(1080, 1920, 400.f);  // "near" is 0.3 inch = 120 px
    engine::testing::InputDriver input;
    input.Tap({500, 500});
    h.Step(2);  // Began, Ended
    h.RunFor(c.pauseSeconds);
    // The second touch uses the finger that tapped before. Another finger would start its own
    // count at 1, whatever the time and distance.
    input.Hold(0, c.second);
    h.Step();
    const Touch* t = InputState::Current().FindTouch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->tapCount, c.expected);
    // Set again without the 400 dpi, so that the 120 px limit is not carried into later tests.
    Screen::Set(1080, 1920);
}

// The first tap is at {500, 500}. {510, 520} is about 22 px away and within the 120 px limit,
// while {700, 500} is 200 px away. The late case uses the very same spot, so only the 0.6 s pause
// can reset its count.
INSTANTIATE_TEST_SUITE_P(Cases, TapCountTest,
                         ::testing::Values(TapCountCase{"soonAndNear", 0.1, {510, 520}, 2},
                                           TapCountCase{"tooLate", 0.6, {500, 500}, 1},
                                           TapCountCase{"tooFar", 0.1, {700, 500}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Keys.

struct KeyCase {
    const char* name;
    KeyCode key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyDownTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTest, PressedKeyIsDownOnlyInItsFrameAndUpInTheNext) {
    const KeyCode key = GetParam().key;
    engine::testing::Harness h;
    struct Frame {
        // KeyProbe::Update fills these by position, so their order must match its braces.
        bool down, held, up;
    };
    std::vector<Frame> frames;
    // A local class cannot use the local variables of the function around it, so the key and the
    // output vector are handed over as members.
    class KeyProbe : public Behaviour {
    public:
        KeyCode key = KeyCode::None;
        std::vector<Frame>* out = nullptr;
        void Update() override {
            out->push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)});
        }
    };
    h.BuildScene([&] {
        auto& p = GameObject::Create("Keys").AddComponent<KeyProbe>();
        p.key = key;
        p.out = &frames;
    });
    // One frame runs before the press, so frames[0] is the idle state and the press shows in
    // frames[1]. Together with the three steps below this makes four records.
    h.Step();
    engine::testing::InputDriver input;
    input.Press(key);
    h.Step(3);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_FALSE(frames[0].down);
    EXPECT_TRUE(frames[1].down);
    EXPECT_TRUE(frames[1].held);
    EXPECT_FALSE(frames[1].up);
    EXPECT_FALSE(frames[2].down);
    // The key no longer counts as held in the frame that reports its release.
    EXPECT_FALSE(frames[2].held);
    EXPECT_TRUE(frames[2].up);
    EXPECT_FALSE(frames[3].down);
    EXPECT_FALSE(frames[3].up);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDownTest,
                         ::testing::Values(KeyCase{"Return", KeyCode::Return},
                                           KeyCase{"KeypadEnter", KeyCode::KeypadEnter},
                                           KeyCase{"Escape", KeyCode::Escape},
                                           KeyCase{"U", KeyCode::U}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputKeysTest, HeldKeyIsDownOnceAndRepeatsAreIgnored) {
    engine::testing::Harness h;
    auto& state = InputState::Current();
    // Posted directly rather than through Press(), which also releases the key, while this test
    // needs it held over two frames.
    state.KeyDown(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    state.KeyDown(KeyCode::Escape);  // auto-repeat while held
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    state.KeyUp(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(InputKeysTest, TypedTextLastsOneFrame) {
    engine::testing::Harness h;
    engine::testing::InputDriver input;
    // Both pieces arrive before the same frame and are joined in the order they were typed.
    input.Type("No");
    input.Type("va");
    h.Step();
    EXPECT_EQ(Input::inputString(), "Nova");
    h.Step();
    EXPECT_EQ(Input::inputString(), "");
}

// ---- Mouse.

TEST(InputMouseTest, ButtonsPositionAndAxes) {
    engine::testing::Harness h;
    auto& state = InputState::Current();
    // This move and its frame give a known starting point; the deltas below are measured from
    // {100, 100}.
    state.MouseMove({100, 100});
    h.Step();
    state.MouseMove({130, 80});
    state.MouseButtonDown(1);
    h.Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 80));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(30, -20));
    // The mouse axes are a tenth of the pixel delta: 30 px reads as 3 and -20 px as -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
    state.MouseButtonUp(1);
    state.MouseScroll({0, 2});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // The wheel is passed on unscaled, unlike the two motion axes.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.f);
}

// The error names the axis, so a misspelt one shows in the log instead of just reading as no
// movement.
TEST(InputMouseTest, UnknownAxisIsLoggedAndReadsZero) {
    engine::testing::Harness h;
    EXPECT_EQ(Input::GetAxis("Horizontal Thrust"), 0.f);
    EXPECT_TRUE(h.log().Contains("Horizontal Thrust", log::Level::Error));
}

TEST(InputMouseTest, MouseIsFingerZeroOnTheDesktop) {
    engine::testing::Harness h;
    auto& state = InputState::Current();
    state.mouseIsFinger0 = true;
    state.MouseMove({40, 50});
    state.MouseButtonDown(0);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The press carries no position, so the finger begins where the mouse already was.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, 50));
    // Acting as a finger does not take the button away from code that reads the mouse.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    state.MouseMove({60, 50});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));
    state.MouseButtonUp(0);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    state.MouseMove({70, 50});  // hovering moves no finger
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Relies on a new harness starting with mouseIsFinger0 off, even after the test above has turned
// it on.
TEST(InputMouseTest, WithoutTheDesktopSwitchTheMouseIsNoFinger) {
    engine::testing::Harness h;
    auto& state = InputState::Current();
    state.MouseButtonDown(0);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---- Frame listeners and app life.

TEST(InputStateLifeTest, FrameListenersSeeThisFramesInput) {
    engine::testing::Harness h;
    auto& state = InputState::Current();
    std::vector<TouchPhase> heard;
    // The callback holds heard by reference, so it must not run after that vector is gone.
    const int id = state.AddFrameListener([&] {
        if (Input::touchCount() > 0) heard.push_back(Input::GetTouch(0).phase);
    });
    state.TouchDown(1, {5, 5});
    state.TouchUp(1);
    // Down and up take one frame each. The third frame has no touch, so the touchCount check keeps
    // the callback from reading index 0.
    h.Step(3);
    state.RemoveFrameListener(id);
    // If the listener were still registered, this touch would add a third phase to heard.
    state.TouchDown(1, {5, 5});
    h.Step();
    EXPECT_EQ(heard, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST(InputStateLifeTest, ANewAppStartsWithNoInput) {
    {
        engine::testing::Harness h;
        InputState::Current().TouchDown(0, {1, 1});
        InputState::Current().KeyDown(KeyCode::Return);
        h.Step();
        // Proves that the first app really had input; otherwise the zero below would show nothing.
        ASSERT_EQ(Input::touchCount(), 1);
    }
    engine::testing::Harness h;
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

// A caller that skips the touchCount check gets a harmless Canceled touch with id -1, plus an
// error in the log.
TEST(InputStateLifeTest, GetTouchOutOfRangeIsLoggedAndGivesNoFinger) {
    engine::testing::Harness h;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(h.log().Contains("out of range", log::Level::Error));
}

// Desktops hand out a new finger id for every press. An old release of another finger must not
// change how the next taps count, whichever finger's memory a new finger takes over.
TEST(TapCountTest, FingersWithEverNewIdsCountTheirOwnTaps) {
    engine::testing::Harness h;
    Screen::Set(1080, 1920, 400.f);
    engine::testing::InputDriver input;
    // Presses and lifts one finger over two frames and returns the tapCount seen while it was
    // down, or -1 if the touch was not found.
    auto countOfPress = [&](int finger, glm::vec2 at) {
        input.Hold(finger, at);
        h.Step();
        const Touch* t = InputState::Current().FindTouch(finger);
        const int count = t ? t->tapCount : -1;
        input.Release(finger);
        h.Step();
        return count;
    };
    // All twenty presses share one position, so a count carried over from another finger would not
    // be hidden by distance.
    for (int finger = 1; finger <= 20; ++finger) {
        EXPECT_EQ(countOfPress(finger, {500, 500}), 1) << "finger " << finger;
        h.RunFor(0.6);  // every earlier release is now too old to count
    }
    // A new finger that took over an old finger's memory counts its own quick second tap...
    EXPECT_EQ(countOfPress(21, {300, 300}), 1);
    EXPECT_EQ(countOfPress(21, {305, 300}), 2);
    // ...while another new finger, tapping at once, starts its own series beside it.
    EXPECT_EQ(countOfPress(22, {305, 300}), 1);
    // Finger 22 tapped in between, yet finger 21 goes on from 2 to 3 and finger 22 from 1 to 2:
    // each keeps its own series.
    EXPECT_EQ(countOfPress(21, {305, 300}), 3);
    EXPECT_EQ(countOfPress(22, {305, 300}), 2);
    Screen::Set(1080, 1920);
}

}  // namespace
