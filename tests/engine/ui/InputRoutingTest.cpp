/*
 * Feeds touches and keys in at the input layer and steps whole frames, checking that they reach
 * the UI before the scene's Update methods run. A reader component logs how it sees each touch,
 * while a button and an input field show what the UI made of the same input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/Harness.h"
#include "engine/headless/InputDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Reads touches in Update the way the game's touch reader does: a touch over a widget is
// skipped, any other counts as steering.
class SteeringReader : public Behaviour {
public:
    // Gets one entry per touch and frame, in touch order.
    std::vector<std::string> seen;
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            bool overUi = EventSystem::Current().IsPointerOverGameObject(t.fingerId);
            seen.push_back(std::to_string(t.fingerId) + (overUi ? ":ui" : ":steer"));
        }
    }
};

class InputRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        h.BuildScene([&] {
            auto& canvas = MakeCanvas();
            pause = &MakeButton(canvas, "backButton", 900, 1750, 150, 150);
            pause->onClick.AddListener([&] { ++pauses; });
            field = &MakeInput(canvas, "inp_UserName", 100, 1000);
            reader = &GameObject::Create("TouchInput").AddComponent<SteeringReader>();
        });
    }
    engine::testing::Harness h;
    engine::testing::InputDriver input;
    Button* pause = nullptr;
    InputField* field = nullptr;
    SteeringReader* reader = nullptr;
    int pauses = 0;
};

TEST_F(InputRoutingTest, TouchesFromTheInputLayerClickButtonsBeforeUpdateAsksAboutThem) {
    // The tap spans two frames, one for the press and one for the lift, so two steps are needed
    // before the click is counted.
    input.Tap({950, 1800}, 0);
    input.Hold(1, {300, 400});
    h.Step(2);
    EXPECT_EQ(pauses, 1);
    // Frame 1: both began; frame 2: finger 0 ended (already released in the event system).
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"0:ui", "1:steer", "0:steer", "1:steer"}));
    input.Release(1);
    h.Step(2);
    // Finger 1 was never on the button, so its lift must not add a click.
    EXPECT_EQ(pauses, 1);
}

TEST_F(InputRoutingTest, TypedTextAndReturnReachTheFocusedField) {
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    input.Tap({400, 1060});
    h.Step(2);
    // Stops the test here if the tap failed, as the keys below need a focused field.
    ASSERT_TRUE(field->isFocused());
    input.Type("Ace");
    // The text is delivered in a frame of its own before Backspace, which then removes the "e" and
    // leaves "Ac".
    h.Step();
    input.Press(KeyCode::Backspace);
    h.Step(2);
    input.Press(KeyCode::Return);
    h.Step(2);
    EXPECT_EQ(submitted, std::vector<std::string>{"Ac"});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
