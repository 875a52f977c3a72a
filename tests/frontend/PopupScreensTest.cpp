// The attention pop-up (captions, icons, the one pending action), the server-error pop-up's
// text, the older password screen's scene load and the splash timeline.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frontend/SignInTestSupport.h"
#include "frontend/screens/OTPVerifyScreen.h"
#include "frontend/screens/Screen_Server_Debug.h"
#include "frontend/screens/Screen_Splash.h"
#include "online/messages/GenericSocketResponse.h"

namespace {

using namespace game;
using Popup = Screen_AttentionErrorPopup;

class AttentionPopupTest : public ::testing::Test {
protected:
    void SetUp() override { f.EnterLoading(); }
    Popup& popup() { return *f.scene.popup; }
    signin_testing::SignInFixture f;
};

// `given` is an optional text, so an absent caption (std::nullopt) and an empty one are different
// inputs with different results.
struct CaptionCase {
    const char* name;
    Popup::Text given;
    const char* shown;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CaptionCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupCaptionTest : public AttentionPopupTest,
                         public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(PopupCaptionTest, AbsentCaptionShowsOkayEmptyStaysEmpty) {
    // A null action is a valid argument: the pop-up still opens and still shows its button.
    popup().SetInfoPopUp("Title", "Message", GetParam().given, nullptr);
    EXPECT_TRUE(popup().IsScreenEnabled());
    EXPECT_EQ(popup().txt_Button1Text->text(), GetParam().shown);
    EXPECT_TRUE(popup().btn_Button1->gameObject().activeSelf());
}

// The last argument turns the case's name into the test's suffix, as in "/Absent". GoogleTest
// requires these names to be unique and alphanumeric, so a new case must not use spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Captions, PopupCaptionTest,
                         ::testing::Values(CaptionCase{"Absent", std::nullopt, "OKAY!"},
                                           CaptionCase{"Empty", std::string(), ""},
                                           CaptionCase{"Given", std::string("Retry"), "Retry"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IconCase {
    const char* name;
    Popup::IconType type;
    const char* sprite;  // "" : no icon
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupIconTest : public AttentionPopupTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PopupIconTest, EachKindShowsItsSpriteAndNoneHidesTheIcon) {
    const IconCase& c = GetParam();
    // The internal setter is called directly because it takes the icon kind as an argument, which
    // lets one test body cover all the kinds.
    popup().SetPopUpInternal("T", c.type, "M", "OK", nullptr);
    // Looks at the first character only: "icon_info" starts with 'i' and counts as shown, while ""
    // starts with its terminator and counts as hidden.
    const bool shown = *c.sprite != '\0';
    EXPECT_EQ(popup().iconRoot->activeSelf(), shown);
    EXPECT_EQ(popup().iconImage->gameObject().activeSelf(), shown);
    // Checked for the hidden kinds too: their sprite must be empty, not just out of sight.
    EXPECT_EQ(popup().iconImage->sprite(), c.sprite);
}

// The "Unknown" case casts 9 to the icon type and expects the same as None: no icon and an empty
// sprite.
INSTANTIATE_TEST_SUITE_P(
    Icons, PopupIconTest,
    ::testing::Values(IconCase{"None", Popup::IconType::None, ""},
                      IconCase{"Error", Popup::IconType::Error, "icon_error"},
                      IconCase{"Info", Popup::IconType::Info, "icon_info"},
                      IconCase{"Positive", Popup::IconType::Positive, "icon_positive"},
                      IconCase{"Negative", Popup::IconType::Negative, "icon_negative"},
                      IconCase{"Unknown", static_cast<Popup::IconType>(9), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The pop-up holds one action at a time, so the second set-up replaces the first, whose counter
// stays 0. The first press runs the second action and the other press finds nothing left to run,
// so `second` ends at 1.
TEST_F(AttentionPopupTest, OnlyTheLastOfTwoActionsRunsOnceAndThePopUpCloses) {
    int first = 0;
    int second = 0;
    popup().SetErrorPopUp("A", "first", "OK", [&] { ++first; });
    // For title and message std::nullopt means blank, unlike the button caption, where it brings
    // up the default text.
    popup().SetErrorPopUp(std::nullopt, std::nullopt, "OK", [&] { ++second; });
    EXPECT_EQ(popup().lbl_title->text(), "") << "an absent title shows no stale line";
    EXPECT_EQ(popup().lbl_msg->text(), "");
    popup().OnOneButtonClick();
    popup().OnOneButtonClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(popup().IsScreenEnabled());
}

// The close comes after the action within one press. Were the order reversed, the pop-up opened
// again by the action would stay on screen.
TEST_F(AttentionPopupTest, PopUpReopenedByItsActionIsClosedBySamePress) {
    popup().SetErrorPopUp("A", "B", "OK", [this] { popup().SetErrorPopUp("C", "D", "OK", nullptr); });
    popup().OnOneButtonClick();
    EXPECT_FALSE(popup().IsScreenEnabled());
}

// Compares the visible text, not the raw label text: the tags must reach the player as plain
// characters and not be taken as markup.
TEST_F(AttentionPopupTest, ServerTextShowsAsTyped) {
    popup().SetErrorPopUp("Error", "<color=red>name</color>", "OK", nullptr);
    EXPECT_EQ(popup().lbl_msg->VisibleText(), "<color=red>name</color>");
}

TEST(ServerDebugTest, ShowsCodeAndEscapedMessageOfTheEvent) {
    engine::testing::Harness h;
    Screen_Server_Debug* screen = nullptr;
    h.BuildScene([&] {
        auto& go = engine::GameObject::Create("Screen_Server_Debug");
        screen = &go.AddComponent<Screen_Server_Debug>();
        screen->errorText = signin_testing::BareLabel("lbl_error", &go.transform());
    });
    // The event's payload travels as this type; `success` supplies the number after "Error Code:".
    GenericSocketResponse reply;
    reply.success = 12;
    reply.errormessage = "<b>boom</b>";
    engine::EventBroadcaster::Broadcast(EventVariables::Error_Server, reply);
    EXPECT_EQ(screen->errorText->VisibleText(), "Error Code: 12\n\nMessage:\n<b>boom</b>");
    // A payload of another type is tolerated: the screen falls back to code -1.
    engine::EventBroadcaster::Broadcast(EventVariables::Error_Server, std::string("text"));
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(screen->errorText->VisibleText().rfind("Error Code: -1", 0), 0u);
    screen->gameObject().SetActive(false);
    engine::EventBroadcaster::Broadcast(EventVariables::Error_Server, reply);
    // Called directly, the handler works even while its object is inactive. An empty std::any
    // takes the fallback, with code -1 and the stock message.
    screen->ErrorByServer(std::any{});
    EXPECT_EQ(screen->errorText->VisibleText(),
              "Error Code: -1\n\nMessage:\nAn unknown error occurred.");
}

TEST(OTPVerifyScreenTest, SceneLoadOfAMissingSceneIsRefusedSafely) {
    signin_testing::SignInFixture f;
    f.EnterLoading();
    OTPVerifyScreen* screen = nullptr;
    f.h.BuildScene([&] {
        screen = &engine::GameObject::Create("OTPVerifyScreen").AddComponent<OTPVerifyScreen>();
    }, "Loading", signin_testing::SignInFixture::kLoading);
    // The refusal shows in three ways: a false result here, the active scene unchanged after two
    // more frames, and a warning that names the scene.
    EXPECT_FALSE(screen->Loadscen());
    f.h.Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), signin_testing::SignInFixture::kLoading);
    EXPECT_TRUE(f.h.log().Contains("OrvanBattle", engine::log::Level::Warning));
}

// The checks fall, after one first frame, at about 1.0, 1.6, 2.3 and 2.6 seconds, so the last two
// enclose the scene change at 2.5.
TEST(SplashTest, LogoStartsInvisibleAndSceneOneLoadsAfterTwoAndAHalfSeconds) {
    engine::testing::Harness h;
    bool loaded = false;
    engine::Image* logo = nullptr;
    h.SetScenes({{0, "SplashScene",
                  [&] {
                      auto& go = engine::GameObject::Create("Screen_Splash");
                      auto& splash = go.AddComponent<Screen_Splash>();
                      // The image belongs to the splash scene, so the test reads `logo` only
                      // before scene 1 loads.
                      logo = &engine::GameObject::Create("img_logo").AddComponent<engine::Image>();
                      splash.Vell_Logo = *logo;
                  }},
                 {1, "Loading", [&] { loaded = true; }}});
    h.LoadScene(0);
    h.Step(1);
    EXPECT_EQ(logo->color().a, 0.f) << "whatever alpha the scene gave it";
    h.RunFor(1.0);
    EXPECT_LT(logo->color().a, 0.1f) << "still invisible during the start interval";
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(logo->color().a, 1.f) << "faded in";
    h.RunFor(0.7);
    EXPECT_FALSE(loaded);
    h.RunFor(0.3);
    EXPECT_TRUE(loaded) << "scene 1 follows 2.5 s after the start";
}

}  // namespace
