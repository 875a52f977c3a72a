// The touch reader as a table: double taps roll towards the tapped side only when the steering
// value is large enough, taps too far apart in time or space are two first taps, a touch over a
// widget is ignored, and lifting the finger drops the steering to 0.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/InputDriver.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/TouchInput.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

constexpr float kW = 1080.f;
constexpr float kY = 500.f;

struct TapCase {
    const char* name;
    float firstX;
    float secondX;
    double gap;
    bool rolls;
    float valueOnSecondTap;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchTapTest : public ::testing::TestWithParam<TapCase> {};

const TapCase kTaps[] = {
    {"DoubleTapAtOneFifthRollsLeft", 0.2f * kW, 0.2f * kW, 0.2, true, -0.6f},
    {"DoubleTapNearTheMiddleSteersWithoutRolling", 0.45f * kW, 0.45f * kW, 0.2, false, -0.1f},
    {"TapsTooFarApartInTime", 0.2f * kW, 0.2f * kW, 0.31, false, -0.6f},
    {"TapsTooFarApartInSpace", 0.2f * kW, 0.2f * kW + 51.f, 0.2, false, -0.6f + 102.f / kW},
};

TEST_P(TouchTapTest, RollsOnlyOnARealDoubleTap) {
    const TapCase& c = GetParam();
    run_test::RunScene scene;
    TouchInput* touch = nullptr;
    engine::Screen::Set(1080, 1920);
    touch = &engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
    scene.h.Step(1);
    engine::testing::InputDriver input;
    input.Tap({c.firstX, kY});
    scene.h.Step(1);
    const double firstDown = engine::Time::time;
    scene.h.Step(1);
    // The second tap goes down in the first frame at least `gap` after the first went down.
    while (engine::Time::time + 1.0 / 60.0 < firstDown + c.gap - 1e-9) scene.h.Step(1);
    input.Tap({c.secondX, kY});
    scene.h.Step(1);
    const float seen = touch->rawInput;
    const bool rolled = scene.states->currentState() == &scene.states->rollState;
    EXPECT_EQ(rolled, c.rolls);
    EXPECT_NEAR(seen, c.valueOnSecondTap, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Taps, TouchTapTest, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

/// A run scene on a 1080 x 1920 screen with a touch reader, before its first frame.
class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() { engine::Screen::Set(1080, 1920); }

    run_test::RunScene scene;
    TouchInput& touch = engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
    engine::testing::InputDriver input;
};

// Desktops hand out a new finger id for every press: the history keeps a few entries however many
// fingers came, and a first tap still waiting for its second is never taken over.
TEST_F(TouchInputTest, FingersWithEverNewIdsStillDoubleTapAndKeepTheHistoryShort) {
    scene.h.Step(1);
    for (int finger = 1; finger <= 20; ++finger) {
        input.Tap({0.5f * kW, kY}, finger);
        scene.h.Step(2);
        scene.h.RunFor(0.4);  // longer than a double tap may take
    }
    EXPECT_LE(touch.tapHistory.size(), 2u);
    // Finger 21 taps once; finger 22 comes and goes; finger 21's second tap still rolls.
    input.Tap({0.2f * kW, kY}, 21);
    scene.h.Step(1);
    input.Tap({0.8f * kW, kY}, 22);
    scene.h.Step(2);
    input.Tap({0.2f * kW, kY}, 21);
    scene.h.Step(1);
    EXPECT_EQ(scene.states->currentState(), &scene.states->rollState);
    EXPECT_NEAR(touch.rawInput, -0.6f, 1e-4f);
}

TEST_F(TouchInputTest, HeldFingerSteersAndLiftingItDropsTheValueToZero) {
    scene.h.Step(1);
    input.Hold(0, {0.75f * kW, kY});
    scene.h.Step(2);
    EXPECT_NEAR(touch.rawInput, 0.5f, 1e-4f);
    EXPECT_NEAR(scene.ship->rawInput, 0.5f, 1e-4f);
    input.Release(0);
    scene.h.Step(2);
    EXPECT_FLOAT_EQ(touch.rawInput, 0.f);
    EXPECT_FLOAT_EQ(scene.ship->rawInput, 0.f);
    EXPECT_EQ(touch.activeFingerId, -1);
}

TEST_F(TouchInputTest, EdgeStripDoesNotSteer) {
    scene.h.Step(1);
    input.Hold(0, {0.02f * kW, kY});
    scene.h.Step(2);
    EXPECT_FLOAT_EQ(touch.rawInput, 0.f);
}

TEST_F(TouchInputTest, TouchOverAWidgetNeitherSteersNorCountsAsATap) {
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& button = engine::RectTransform::Create("btn", canvas);
    button.Place({0.f, 0.f}, {300.f, 300.f}, {100.f, 400.f});
    button.gameObject().AddComponent<engine::Image>();
    scene.h.Step(1);
    input.DoubleTap({216.f, kY}, 0.1);  // inside the widget, steering value -0.6
    bool rolled = false;
    for (int i = 0; i < 20; ++i) {
        scene.h.Step(1);
        EXPECT_FLOAT_EQ(touch.rawInput, 0.f);
        rolled = rolled || scene.states->currentState() == &scene.states->rollState;
    }
    EXPECT_FALSE(rolled);
    EXPECT_TRUE(touch.tapHistory.empty());
}

TEST_F(TouchInputTest, ShipBeyondTheLeftLimitIgnoresTheLeftHalf) {
    scene.ship->transform().SetPosition({-scene.ship->MinMaxDistance - 10.f, 0.f, 0.f});
    scene.h.Step(1);
    input.Hold(0, {0.25f * kW, kY});
    scene.h.Step(2);
    EXPECT_FLOAT_EQ(touch.rawInput, 0.f);
    input.Release(0);
    scene.h.Step(2);
    input.Hold(1, {0.75f * kW, kY});
    scene.h.Step(2);
    EXPECT_NEAR(touch.rawInput, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace game
