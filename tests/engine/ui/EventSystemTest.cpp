/*
 * Presses, moves and lifts simulated fingers over small UI scenes and checks which button, toggle
 * or list row reacts. A scene is built inside h.BuildScene, the pointer calls then go straight to
 * the current EventSystem, and listeners write what they heard into variables that the test
 * compares afterwards. Clicks are expected within the PointerUp call itself, so no frame is
 * stepped between a tap and its check. Positions are screen pixels with y growing upwards, on a
 * 1080 x 1920 screen. Tables of cases cover what may block a press and which finger is over a
 * widget, and a derived fixture adds a masked scroll list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// The tests' coordinates assume the screen size set here, so SetUp fixes it before a test builds
// its scene.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    // Fetched anew on each call instead of being kept in a member, so the tests hold no reference
    // to an event system of their own.
    EventSystem& events() { return EventSystem::Current(); }
    // Press and release share one point and one finger id, so both land on the same widget. A
    // different id lets a tap run while another finger stays down.
    void Tap(glm::vec2 p, int finger = 0) {
        events().PointerDown(finger, p);
        events().PointerUp(finger, p);
    }
    engine::testing::Harness h;
};

TEST_F(EventSystemTest, AClickSelectsThePressedButtonBeforeItsListenersRun) {
    // Three buttons share one handler that routes by the selected object's name.
    std::vector<std::string> routed;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        for (auto [name, y] : {std::pair{"btn_Continue", 100.f}, std::pair{"btn_Login", 300.f},
                               std::pair{"btn_Close", 500.f}}) {
            // The handler uses just routed, so nothing else is captured by reference; name and y
            // may be gone when a click comes.
            MakeButton(canvas, name, 100, y).onClick.AddListener([&] {
                GameObject* selected = EventSystem::Current().currentSelectedGameObject();
                routed.push_back(selected ? selected->name() : "none");
            });
        }
    });
    // The taps follow a different order from the one the buttons were made in. Were the listeners
    // run before the selection changed, the first entry would be "none" and each later one would
    // name the previous button.
    Tap({150, 350});
    Tap({150, 150});
    Tap({150, 550});
    EXPECT_EQ(routed, (std::vector<std::string>{"btn_Login", "btn_Continue", "btn_Close"}));
    // A press on empty screen clears the selection.
    Tap({900, 1800});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, PressAndReleaseMustBothLandOnTheButton) {
    int clicks = 0;
    h.BuildScene(
        [&] { MakeButton(MakeCanvas(), "Btn", 100, 100).onClick.AddListener([&] { ++clicks; }); });
    // The button covers x 100..300 and y 100..200. A click needs both ends of the gesture inside
    // it: the first pair leaves it before lifting, the second enters it after pressing, and
    // neither may count.
    events().PointerDown(0, {150, 150});
    events().PointerUp(0, {900, 900});  // slid off
    events().PointerDown(0, {900, 900});
    events().PointerUp(0, {150, 150});  // slid on
    EXPECT_EQ(clicks, 0);
    events().PointerDown(0, {150, 150});
    // Ten pixels on each axis keep the finger inside the button and must not cancel the press.
    events().PointerMove(0, {160, 160});  // a small wobble is still a tap
    events().PointerUp(0, {160, 160});
    EXPECT_EQ(clicks, 1);
}

// One target button at (100, 100) 200 x 100, and a variation of what lies over it or around it.
struct BlockCase {
    const char* what;
    // Runs inside BuildScene once the target and its listener exist, so whatever it adds to the
    // canvas becomes a later sibling and lies over the target unless the case reorders it.
    std::function<void(RectTransform& canvas, Button& target)> arrange;
    // True when the tap is expected to reach the target and click it exactly once.
    bool clicks;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Failures then show the case's description instead of raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.what;
}

// Adds WithParamInterface instead of deriving from TestWithParam, which would bring in a second
// ::testing::Test base next to the fixture's own.
class EventSystemBlocking : public EventSystemTest,
                            public ::testing::WithParamInterface<BlockCase> {};

TEST_P(EventSystemBlocking, ACoveredOrLockedButtonDoesNothing) {
    int clicks = 0;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        auto& target = MakeButton(canvas, "Target", 100, 100);
        target.onClick.AddListener([&] { ++clicks; });
        GetParam().arrange(canvas, target);
    });
    // The middle of the target: 100 + 200 / 2 = 200 across and 100 + 100 / 2 = 150 up.
    Tap({200, 150});
    EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0) << GetParam().what;
}

// Spans the whole screen, so it overlaps the target wherever that lies. The image is returned so
// that a case can weaken the cover by changing one property.
auto Cover = [](RectTransform& canvas) -> Image& {
    return MakeImage(canvas, "Cover", 0, 0, 1080, 1920);
};

// The cases differ from a plain cover or a plain button by one setting, so a failure points at one
// rule. Visibility is not what counts for blocking: the image with alpha 0 still stops the tap,
// while switching off its raycast target, component or object lets the tap through.
INSTANTIATE_TEST_SUITE_P(
    Table, EventSystemBlocking,
    ::testing::Values(
        BlockCase{"nothing over it", [](RectTransform&, Button&) {}, true},
        BlockCase{"a later sibling image covers it", [](RectTransform& c, Button&) { Cover(c); },
                  false},
        BlockCase{"a transparent image still covers it",
                  [](RectTransform& c, Button&) { Cover(c).SetAlpha(0.f); }, false},
        BlockCase{"the cover is no raycast target",
                  [](RectTransform& c, Button&) { Cover(c).SetRaycastTarget(false); }, true},
        BlockCase{"the cover's group lets raycasts through",
                  [](RectTransform& c, Button&) {
                      // The image stays a raycast target here; the group on the same object is
                      // what takes it out of the hit test.
                      Cover(c).gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                  },
                  true},
        BlockCase{"the cover is disabled",
                  [](RectTransform& c, Button&) { Cover(c).SetEnabled(false); }, true},
        BlockCase{"the cover is inactive",
                  [](RectTransform& c, Button&) { Cover(c).gameObject().SetActive(false); }, true},
        BlockCase{"the cover is an earlier sibling",
                  [](RectTransform& c, Button&) { Cover(c).transform().SetAsFirstSibling(); },
                  true},
        BlockCase{"the button is moved to the front",
                  [](RectTransform& c, Button& b) {
                      // The cover has to exist before the button is moved. In the other order the
                      // button would already be last, and the cover added afterwards would lie on
                      // top again.
                      Cover(c);
                      b.transform().SetAsLastSibling();
                  },
                  true},
        BlockCase{"a label over it is no raycast target",
                  [](RectTransform& c, Button&) {
                      // The label fills the screen and its raycast setting is left alone, so the
                      // case relies on labels not catching presses by default.
                      MakeRect(c, "Caption", 0, 0, 1080, 1920)
                          .gameObject()
                          .AddComponent<Label>()
                          .SetText("over");
                  },
                  true},
        BlockCase{"a canvas sorted above covers it",
                  [](RectTransform&, Button&) {
                      auto& top = MakeCanvas("Overlay");
                      // The cover sits in a separate canvas, where sibling order against the
                      // target means nothing; the sorting order decides which canvas is hit first.
                      top.gameObject().GetComponent<Canvas>()->sortingOrder = 1;
                      Cover(top);
                  },
                  false},
        BlockCase{"a canvas sorted below does not",
                  [](RectTransform&, Button&) {
                      auto& below = MakeCanvas("Backdrop");
                      // This canvas is created after the target's, so the lower order is what must
                      // keep its full-screen image from taking the tap.
                      below.gameObject().GetComponent<Canvas>()->sortingOrder = -1;
                      Cover(below);
                  },
                  true},
        BlockCase{"interactable off", [](RectTransform&, Button& b) { b.SetInteractable(false); },
                  false},
        BlockCase{"its group is not interactable",
                  [](RectTransform&, Button& b) {
                      // The group is on the button's own object, so it must apply to that object
                      // as well as to children.
                      b.gameObject().AddComponent<CanvasGroup>().interactable = false;
                  },
                  false},
        BlockCase{"its Button component is disabled",
                  [](RectTransform&, Button& b) { b.SetEnabled(false); }, false},
        BlockCase{"its object is inactive",
                  [](RectTransform&, Button& b) { b.gameObject().SetActive(false); }, false},
        BlockCase{"its canvas is disabled",
                  [](RectTransform& c, Button&) {
                      // The button itself stays enabled and active; disabling the canvas above it
                      // must be enough to stop the click.
                      c.gameObject().GetComponent<Canvas>()->SetEnabled(false);
                  },
                  false}));

// Both buttons fill the same rectangle and Locked, added last, is on top. It does not click, yet
// it must swallow the press: falling through would trigger an action the player can't see behind
// the locked button.
TEST_F(EventSystemTest, ANonInteractableButtonStillCatchesThePress) {
    int below = 0;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        MakeButton(canvas, "Below", 100, 100).onClick.AddListener([&] { ++below; });
        MakeButton(canvas, "Locked", 100, 100).SetInteractable(false);
    });
    Tap({200, 150});
    EXPECT_EQ(below, 0);
}

TEST_F(EventSystemTest, ListenersAreRemovedByIdentity) {
    std::vector<std::string> calls;
    // Filled in while the scene is built, so it may be used only after BuildScene has returned.
    Button* close = nullptr;
    h.BuildScene([&] { close = &MakeButton(MakeCanvas(), "_btnClose", 100, 100); });
    // A screen adds its handler on every opening and removes it on closing.
    for (int opening = 0; opening < 3; ++opening) {
        // The returned id is the handle for removal, as two lambdas can't be compared with each
        // other.
        int id = close->onClick.AddListener([&] { calls.push_back("OnCloseClick"); });
        // Openings 0 and 1 remove their handler and opening 2 keeps it, so one of the three
        // additions is left. If removal failed, "OnCloseClick" would be heard three times.
        if (opening < 2) close->onClick.RemoveListener(id);
    }
    // Added last and expected last in calls, so the check also covers the order in which listeners
    // run.
    close->onClick.AddListener([&] { calls.push_back("other"); });
    Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnCloseClick", "other"}));
}

TEST_F(EventSystemTest, TogglesFlipOnTapAndReportTheNewState) {
    Toggle* terms = nullptr;
    h.BuildScene([&] { terms = &MakeToggle(MakeCanvas(), "toggleTerms", 100, 100); });
    std::vector<bool> heard;
    terms->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // The cast is unchecked and holds as long as MakeToggle puts an Image into graphic. That
    // image's enabled flag is the visible check mark and has to follow the state, also when the
    // change is silent.
    Image* check = static_cast<Image*>(terms->graphic.get());
    EXPECT_FALSE(check->enabled());
    Tap({150, 150});
    EXPECT_TRUE(terms->isOn());
    EXPECT_TRUE(check->enabled());
    // Turns the toggle off and hides the mark without telling the listeners, which is why heard
    // contains no false at the end.
    terms->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    terms->SetIsOn(false);  // no change, no event
    Tap({150, 150});
    // The two entries come from the two taps, each of which flips the toggle from off to on.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

struct OverCase {
    const char* what;
    // Both fingers are held at the same time, so an answer kept for the last pointer alone would
    // fail the mixed case.
    glm::vec2 finger0, finger1;
    bool over0, over1;
};

void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.what;
}

class PointerOverWidget : public EventSystemTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(PointerOverWidget, AnswersPerFinger) {
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        // Covers x 900..1050 and y 1750..1900; the edge cases in the table are one pixel inside or
        // outside these bounds.
        MakeButton(canvas, "Pause", 900, 1750, 150, 150);
        MakeImage(canvas, "Decoration", 0, 0, 1080, 200).SetRaycastTarget(false);
        MakeImage(canvas, "HiddenPanel", 0, 800, 1080, 200).gameObject().SetActive(false);
    });
    const auto& c = GetParam();
    events().PointerDown(0, c.finger0);
    events().PointerDown(1, c.finger1);
    EXPECT_EQ(events().IsPointerOverGameObject(0), c.over0) << c.what;
    EXPECT_EQ(events().IsPointerOverGameObject(1), c.over1) << c.what;
    EXPECT_FALSE(events().IsPointerOverGameObject(2)) << "a finger that is not down";
    events().PointerUp(0, c.finger0);
    // Asked after the lift at the same position: being over a widget needs a finger that is down,
    // not merely a last known point.
    EXPECT_FALSE(events().IsPointerOverGameObject(0)) << "a lifted finger";
}

// For example, (901, 1751) is just inside the button's lower left corner, while 899 is one pixel
// too far left and 1749 one pixel too low. The points (500, 100) and (500, 900) do lie within the
// decoration and the hidden panel, but the first is no raycast target and the second is inactive.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerOverWidget,
    ::testing::Values(OverCase{"steering and pausing", {300, 400}, {950, 1800}, false, true},
                      OverCase{"both on the pause button", {901, 1751}, {1040, 1890}, true, true},
                      OverCase{"decoration and hidden panel", {500, 100}, {500, 900}, false, false},
                      OverCase{"just outside the button", {899, 1800}, {950, 1749}, false, false}));

// The answer follows the finger's present position, not where it was pressed, and cancelling drops
// it like a lift.
TEST_F(EventSystemTest, AFingerMovingOntoAWidgetIsOverItFromThen) {
    h.BuildScene([&] { MakeButton(MakeCanvas(), "Pause", 900, 1750, 150, 150); });
    events().PointerDown(3, {100, 100});
    EXPECT_FALSE(events().IsPointerOverGameObject(3));
    events().PointerMove(3, {950, 1800});
    EXPECT_TRUE(events().IsPointerOverGameObject(3));
    events().PointerCancel(3);
    EXPECT_FALSE(events().IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, FingersThatComeAndGoStartFreshEveryTime) {
    int clicks = 0;
    h.BuildScene([&] {
        MakeButton(MakeCanvas(), "Pause", 900, 1750, 150, 150).onClick.AddListener([&] { ++clicks; });
    });
    // The desktop hands out a new id for every touch: taps with ever new ids, while finger 0
    // holds still elsewhere.
    events().PointerDown(0, {100, 100});
    // After each tap both queries must be false at once, so no state of a finished id may linger.
    for (int i = 0; i < 20; ++i) {
        const int finger = 1000000 + i;
        Tap({950, 1800}, finger);
        EXPECT_FALSE(events().IsPointerDown(finger));
        EXPECT_FALSE(events().IsPointerOverGameObject(finger));
    }
    EXPECT_EQ(clicks, 20);
    // The twenty taps must not have disturbed the finger held since the start.
    EXPECT_TRUE(events().IsPointerDown(0));

    // A cancelled press leaves nothing behind for the next finger: one that only hovers over the
    // button and lifts is neither down nor clicks.
    events().PointerDown(7, {950, 1800});
    events().PointerCancel(7);
    // Finger 8 was never pressed. Its move and lift on the button must not complete the press that
    // finger 7 began there.
    events().PointerMove(8, {950, 1800});
    EXPECT_FALSE(events().IsPointerDown(8));
    events().PointerUp(8, {950, 1800});
    EXPECT_EQ(clicks, 20);
    EXPECT_FALSE(events().IsPointerDown(7));
}

// The rows add up to 2000 pixels in a viewport of 1000, which leaves 1000 to scroll. Position 1 is
// the top and 0 the bottom; at the top, row i spans 1300 - 100 * i to 1400 - 100 * i on screen.
class ScrollListTest : public EventSystemTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so it must be called by hand to set the screen
        // size before the scene is built.
        EventSystemTest::SetUp();
        h.BuildScene([&] {
            auto& canvas = MakeCanvas();
            // A 1000-high viewport at y 400 holding 20 rows of 100.
            auto& viewport = MakeRect(canvas, "Viewport", 0, 400, 1080, 1000);
            viewport.gameObject().AddComponent<Image>();
            viewport.gameObject().AddComponent<RectMask2D>();
            list = &viewport.gameObject().AddComponent<ScrollRect>();
            auto& content = RectTransform::Create("Content", viewport);
            // Anchored and pivoted at the viewport's top edge and stretched to its width, the
            // content grows downwards from there. Its own height starts at 0 and has to come from
            // the layout of the rows.
            content.SetAnchors({0, 1}, {1, 1});
            content.SetPivot({.5f, 1});
            content.SetSizeDelta({0, 0});
            content.gameObject().AddComponent<VerticalLayoutGroup>();
            list->content = &content;
            for (int i = 0; i < 20; ++i) {
                auto& row = RectTransform::Create("Row" + std::to_string(i), content);
                row.SetSizeDelta({0, 100});
                row.gameObject().AddComponent<Image>();
                // The row index is captured by value, because the loop variable no longer exists
                // when a click arrives.
                row.gameObject().AddComponent<Button>().onClick.AddListener(
                    [this, i] { clicked.push_back(i); });
            }
        });
    }
    ScrollRect* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, ATapOnARowClicksItAndADragScrollsInstead) {
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.f);
    EXPECT_EQ(list->rowCount(), 20);
    Tap({540, 1350});  // row 0 spans 1300..1400
    EXPECT_EQ(clicked, std::vector<int>{0});

    // Drag up by 300 pixels: the rows follow the finger and the press is cancelled.
    events().PointerDown(0, {540, 850});
    // The finger starts on row 5 (800..900) and, as the content moves with it, is still on row 5
    // (1100..1200) when it lifts. Press and release thus share a button, and the drag alone must
    // prevent the click.
    for (int y = 850; y <= 1150; y += 50) events().PointerMove(0, {540.f, float(y)});
    events().PointerUp(0, {540, 1150});
    EXPECT_EQ(clicked, std::vector<int>{0});
    // 300 of the 1000 scrollable pixels were used, which takes the position from 1 to 0.7.
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.f - 300.f / 1000.f, 1e-4f);
    Tap({540, 1350});  // row 3 is at the top now
    EXPECT_EQ(clicked, (std::vector<int>{0, 3}));
}

TEST_F(ScrollListTest, ScrollingStopsAtTheEndsAndRowsOutsideTheViewportAreNotHit) {
    events().PointerDown(0, {540, 500});
    // A move of 1400 pixels exceeds the 1000 available, so the position must stop at exactly 0.
    events().PointerMove(0, {540, 1900});  // far past the bottom end
    events().PointerUp(0, {540, 1900});
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.f);
    // Back to the top, since the tap below relies on row 10 being just under the viewport's lower
    // edge at 400.
    list->SetVerticalNormalizedPosition(1.f);
    // Row 10 lies below the viewport (at 300..400 on screen): not drawn there, not hit.
    Tap({540, 350});
    EXPECT_TRUE(clicked.empty());
    engine::testing::UiDriver ui;
    // The driver refuses to click a clipped row and gives the reason in lastError, where a raw tap
    // simply hits nothing.
    EXPECT_FALSE(ui.Click("Row10"));
    EXPECT_NE(ui.lastError().find("clipped"), std::string::npos) << ui.lastError();
    // At the bottom the rows are 1000 pixels higher, so row 10 moves from 300..400 to 1300..1400
    // and can be clicked.
    ASSERT_TRUE(ui.ScrollTo("Viewport", 0.f)) << ui.lastError();
    ASSERT_TRUE(ui.Click("Row10")) << ui.lastError();
    EXPECT_EQ(clicked, std::vector<int>{10});
}

}  // namespace
