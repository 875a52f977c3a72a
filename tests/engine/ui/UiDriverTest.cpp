/*
 * Works a small menu by widget name and checks both what the widgets did and what the driver
 * answers. The shared set-up puts the panels MainMenu, Settings (inactive) and Profile under one
 * canvas, with a button named BtnClose in each of the last two. Button listeners append to one
 * list, so a test sees which buttons were reached and in what order. When a click fails, lastError
 * holds the reason, and the failure table spoils one condition at a time and looks for that
 * reason.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class UiDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        h.BuildScene([&] {
            auto& canvas = MakeCanvas();
            auto& menu = MakeRect(canvas, "MainMenu", 0, 0, 1080, 1920);
            // The widgets of the three panels stand at separate heights (y 100, 300, 500, 800,
            // 1000 and 1500), so none hides another until a test adds a cover.
            play = &MakeButton(menu, "BtnPlay", 100, 100);
            play->onClick.AddListener([&] { clicks.push_back("play"); });
            auto& settings = MakeRect(canvas, "Settings", 0, 0, 1080, 1920);
            MakeButton(settings, "BtnClose", 100, 300).onClick.AddListener([&] {
                clicks.push_back("settings close");
            });
            settings.gameObject().SetActive(false);
            // Profile is a later sibling than MainMenu and fills the screen, but it has no image
            // of its own, so presses outside its button still reach the menu.
            auto& profile = MakeRect(canvas, "Profile", 0, 0, 1080, 1920);
            MakeButton(profile, "BtnClose", 100, 500).onClick.AddListener([&] {
                clicks.push_back("profile close");
            });
            auto& score = MakeRect(menu, "lbl_score", 100, 1500, 400, 100);
            score.gameObject().AddComponent<Label>().SetText("<b>1234</b>");
            volume =
                &MakeRect(menu, "Volume", 100, 800, 800, 50).gameObject().AddComponent<Slider>();
            // The slider needs an image to catch the pointer; MakeButton and MakeToggle add theirs
            // themselves.
            volume->gameObject().AddComponent<Image>();
            sound = &MakeToggle(menu, "SoundToggle", 100, 1000);
        });
    }
    engine::testing::Harness h;
    engine::testing::UiDriver ui;
    Button* play = nullptr;
    Slider* volume = nullptr;
    Toggle* sound = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiDriverTest, ClicksByNameOrPathThroughThePointerPath) {
    ASSERT_TRUE(ui.Click("BtnPlay")) << ui.lastError();
    ASSERT_TRUE(ui.Click("Canvas/MainMenu/BtnPlay")) << ui.lastError();
    ASSERT_TRUE(ui.Click("MainMenu/BtnPlay")) << ui.lastError();
    // Only one BtnClose is active, so the plain name is unique among active objects.
    ASSERT_TRUE(ui.Click("BtnClose")) << ui.lastError();
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "play", "play", "profile close"}));
    // The press also moved the selection, a sign that the clicks went through the event system and
    // not straight to onClick.
    EXPECT_EQ(ui.SelectedName(), "BtnClose");
    EXPECT_EQ(ui.FindWidget<Button>("BtnPlay"), play);
}

TEST_F(UiDriverTest, AmbiguousNamesAskForAPath) {
    // FindObject reaches Settings although it is inactive; switching it on makes two active
    // objects named BtnClose.
    ui.FindObject("Settings")->SetActive(true);
    EXPECT_FALSE(ui.Click("BtnClose"));
    EXPECT_NE(ui.lastError().find("ambiguous"), std::string::npos) << ui.lastError();
    EXPECT_NE(ui.lastError().find("Canvas/Settings/BtnClose"), std::string::npos);
    // Settings lies behind Profile, yet its button spans y 300 to 400 and Profile's 500 to 600, so
    // nothing covers it.
    ASSERT_TRUE(ui.Click("Settings/BtnClose")) << ui.lastError();
    EXPECT_EQ(clicks, std::vector<std::string>{"settings close"});
}

struct FailCase {
    const char* what;
    const char* expectedInMessage;
    std::function<void(engine::testing::UiDriver&, Button& play)> arrange;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base beside the one from UiDriverTest.
class UiDriverFailures : public UiDriverTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(UiDriverFailures, NameTheReasonAndClickNothing) {
    GetParam().arrange(ui, *play);
    EXPECT_FALSE(ui.Click("BtnPlay")) << GetParam().what;
    EXPECT_NE(ui.lastError().find(GetParam().expectedInMessage), std::string::npos)
        << GetParam().what << ": " << ui.lastError();
    EXPECT_TRUE(clicks.empty()) << GetParam().what;
    // The reason is logged as a warning too, so a failed click leaves a trace even where the
    // caller ignores the result.
    EXPECT_TRUE(h.log().Contains("UiDriver: ", log::Level::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiDriverFailures,
    ::testing::Values(
        FailCase{"hidden parent", "'Canvas/MainMenu' is inactive",
                 [](auto& ui, Button&) { ui.FindObject("MainMenu")->SetActive(false); }},
        FailCase{"not interactable", "not interactable (interactable is off)",
                 [](auto&, Button& b) { b.SetInteractable(false); }},
        FailCase{"group locked", "CanvasGroup",
                 [](auto& ui, Button&) {
                     // ui is a generic lambda parameter, so its type is dependent and the template
                     // keyword is needed before a member template with explicit arguments.
                     ui.FindObject("MainMenu")->template AddComponent<CanvasGroup>().interactable =
                         false;
                 }},
        FailCase{"covered", "covered by 'Canvas/Profile/Blocker'",
                 [](auto& ui, Button&) {
                     auto* profile =
                         ui.FindObject("Profile")->template GetComponent<RectTransform>();
                     // Profile comes after MainMenu, so a full-screen image inside it lies over
                     // BtnPlay.
                     MakeImage(*profile, "Blocker", 0, 0, 1080, 1920);
                 }},
        FailCase{
            "no raycast target", "no raycast target",
            [](auto&, Button& b) { b.template GetComponent<Image>()->SetRaycastTarget(false); }},
        FailCase{"off screen", "off screen",
                 [](auto&, Button& b) {
                     // The button is pinned by its lower-left corner, so it now spans x 2000 to
                     // 2200, wholly beyond the 1080 pixel screen.
                     b.template GetComponent<RectTransform>()->SetAnchoredPosition({2000, 100});
                 }},
        FailCase{"disabled canvas", "not under an enabled Canvas", [](auto& ui, Button&) {
                     // Only the Canvas component is switched off. The object stays active, so the
                     // message has to differ from that of the hidden parent.
                     ui.FindObject("Canvas")->template GetComponent<Canvas>()->SetEnabled(false);
                 }}));

TEST_F(UiDriverTest, AClickOnACoveredButtonPressesWhatCoversIt) {
    auto* profile = ui.FindObject("Profile")->GetComponent<RectTransform>();
    MakeButton(*profile, "Overlay", 0, 0, 1080, 1920).onClick.AddListener([&] {
        clicks.push_back("overlay");
    });
    // False means that the named button was not pressed, not that nothing happened: the press is
    // really sent, and whatever lies on top receives it.
    EXPECT_FALSE(ui.Click("BtnPlay"));
    EXPECT_EQ(clicks, std::vector<std::string>{"overlay"});
}

TEST_F(UiDriverTest, MissingWidgetsAreReportedOnReads) {
    EXPECT_FALSE(ui.Click("BtnNowhere"));
    EXPECT_NE(ui.lastError().find("no object 'BtnNowhere'"), std::string::npos);
    EXPECT_EQ(ui.Text("BtnNowhere"), std::nullopt);
    EXPECT_EQ(ui.IsActive("BtnNowhere"), std::nullopt);
}

TEST_F(UiDriverTest, ReadsTextColourStateAndRows) {
    EXPECT_EQ(ui.Text("lbl_score"), "<b>1234</b>");
    EXPECT_EQ(ui.VisibleText("lbl_score"), "1234");
    EXPECT_EQ(ui.Text("BtnPlay"), "BtnPlay");  // the caption below the button
    play->GetComponent<Image>()->SetColor(Color::gray);
    EXPECT_EQ(ui.ColorOf("BtnPlay"), Color::gray);
    // An inactive object is still found by its path and reads false, which keeps it apart from a
    // missing one, which reads nullopt.
    EXPECT_EQ(ui.IsActive("Settings/BtnClose"), false);
    EXPECT_EQ(ui.IsInteractable("BtnPlay"), true);
    play->SetInteractable(false);
    EXPECT_EQ(ui.IsInteractable("BtnPlay"), false);
    // Only direct children count: BtnPlay, lbl_score, Volume and SoundToggle. The button's caption
    // and the toggle's check mark sit one level deeper.
    EXPECT_EQ(ui.RowCount("MainMenu"), 4);
}

TEST_F(UiDriverTest, SetsTogglesAndSlidersAsThePlayerWould) {
    std::vector<bool> toggled;
    sound->onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
    ASSERT_TRUE(ui.SetToggle("SoundToggle", true)) << ui.lastError();
    ASSERT_TRUE(ui.SetToggle("SoundToggle", true)) << ui.lastError();  // already on: no tap
    EXPECT_EQ(ui.ToggleIsOn("SoundToggle"), true);
    EXPECT_EQ(toggled, std::vector<bool>{true});

    std::vector<float> heard;
    volume->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // 3 lies beyond the range 0..1. The call still succeeds, and the slider ends at its maximum.
    ASSERT_TRUE(ui.SetSlider("Volume", 3.f)) << ui.lastError();
    EXPECT_EQ(ui.SliderValue("Volume"), 1.f);
    volume->SetInteractable(false);
    EXPECT_FALSE(ui.SetSlider("Volume", 0.f));
    // A single entry shows that the refused call notified nobody.
    EXPECT_EQ(heard, std::vector<float>{1.f});
}

}  // namespace
