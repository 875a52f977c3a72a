// The main menu scene against the development back end, driven through its widgets as a player
// would: the user-name editor (taken, profane, same name, new name), the avatar picker, the
// account-deletion page and log-out, each checked on the screen and in what the server got.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/MainMenuScene.h"
#include "content/ShipContent.h"
#include "engine/core/SceneManager.h"
#include "engine/device/RecordingDeviceServices.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "frontend/screens/Screen_UpdateUserName.h"
#include "integration/DevServerTest.h"
#include "integration/online/OnlineIntegrationSupport.h"
#include "online/GetUserDetailsEmit.h"
#include "online/OrvanCommonLoginDataEmit.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"

namespace {

using namespace game;
using nlohmann::json;
using online_integration::OnlineApp;

constexpr const char* kNameField = "Screen_UpdateUserName/img_Page/inp_UserName";
constexpr const char* kMenuName = "Screen_MainMenu/mainMenuContent/img_PilotCard/lbl_UserName";
constexpr const char* kPopupTitle = "Screen_AttentionErrorPopup/Popup/img_frame/lbl_title";
constexpr const char* kPopupMessage = "Screen_AttentionErrorPopup/Popup/img_frame/lbl_message";
constexpr const char* kPopupButton =
    "Screen_AttentionErrorPopup/Popup/img_frame/Buttons/btn_Button1";

class MenuScreensIntegrationTest : public integration::DevServerTest {
protected:
    void SetUp() override {
        DevServerTest::SetUp();
        app = std::make_unique<OnlineApp>(Server().BaseUrl());
        std::string error;
        std::optional<GamePrefabs> registry = content::ShipContent::LoadRegistry(error);
        ASSERT_TRUE(registry) << error;
        app->holder->prefabs = std::move(*registry);
        ASSERT_TRUE(app->SignIn());
        ASSERT_TRUE(app->Connect());
        ASSERT_TRUE(FetchUserRecord());
        app->h.SetScenes({{0, "SplashScene", [] {}}});
        app->h.BuildScene([] { content::BuildMainMenuScene(); }, "Mainmenu", 2);
        app->StepFor(0.1);
    }

    /// The user details into the REST client's record, as the loading screen does.
    bool FetchUserRecord() {
        auto details = std::make_shared<std::optional<UserInfoResponce>>();
        app->sockets->userdetail->Emit(nlohmann::ordered_json::object(),
                                       [details](const UserInfoResponce& d) { *details = d; });
        if (!app->StepUntil([&] { return details->has_value(); })) return false;
        app->rest->restUserInfo = (*details)->oUserInfo;
        return true;
    }

    /// Verifies `email` for this device (as the e-mail sign-in does) and keeps the reply as the
    /// sign-in record.
    bool MakeAccount(const std::string& email) {
        auto sent = std::make_shared<bool>(false);
        app->sockets->emailsubmitEmit->Emit(email, [sent] { *sent = true; }, nullptr);
        if (!app->StepUntil([&] { return *sent; })) return false;
        const auto otp = Server().Control("GET", "/otp?email=" + email);
        auto verified = std::make_shared<std::optional<OrvanCommonLoginData>>();
        app->sockets->passwordsubmitEmit->Emit(
            otp.body.value("otp", ""), [verified](const OrvanCommonLoginData& d) { *verified = d; },
            nullptr);
        if (!app->StepUntil([&] { return verified->has_value(); })) return false;
        app->holder->OrvanLoginData = **verified;
        return true;
    }

    bool Click(const std::string& name) {
        const bool ok = ui.Click(name);
        EXPECT_TRUE(ok) << ui.lastError();
        app->StepFor(0.05);
        return ok;
    }
    /// Clicks `name` and waits for the server's answer to show on the widget `shown`.
    bool ClickAndWaitFor(const std::string& name, const std::function<bool()>& shown) {
        return Click(name) && app->StepUntil(shown);
    }
    /// Taps the `index`th child of `parent` (a slot of the avatar picker) at its centre.
    void TapChild(engine::GameObject& parent, int index) {
        engine::Transform* child = parent.transform().GetChild(index);
        ASSERT_NE(child, nullptr);
        auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        ui.Tap(rect->ScreenRect().center());
    }
    std::string Text(const std::string& name) { return ui.Text(name).value_or("<none>"); }
    bool Active(const std::string& name) { return ui.IsActive(name).value_or(false); }
    /// What the server logged for `event`, oldest first.
    json Log(const std::string& event) {
        return Server().Control("GET", "/log?kind=socket&event=" + event).body;
    }
    /// Types `name` into the user-name editor and submits it.
    void SubmitName(const std::string& name) {
        auto* field = ui.FindWidget<engine::InputField>(kNameField);
        ASSERT_NE(field, nullptr) << ui.lastError();
        field->SetText("");
        ASSERT_TRUE(ui.Type(kNameField, name)) << ui.lastError();
        Click("Screen_UpdateUserName/img_Page/btn_Submit");
    }

    std::unique_ptr<OnlineApp> app;
    engine::testing::UiDriver ui;
};

TEST_F(MenuScreensIntegrationTest, RenamesThroughTheEditorAndShowsEachAnswer) {
    const std::string current = app->rest->restUserInfo.sName;
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(Text(kMenuName), current);
    // Another pilot's name, to try a taken one. The back end makes names up from digits, and
    // some of those read as a rude word to the device's check (4 reads as a, 5 as s),
    // so the editor would refuse them before asking the server: take one a player could type.
    std::string taken;
    for (int device = 0; device < 20 && taken.empty(); ++device) {
        const std::string token = "another-device-" + std::to_string(device);
        ASSERT_TRUE(Server().SignIn(token));
        for (const auto& user : Server().Control("GET", "/users").body) {
            const std::string name = user.value("sName", "");
            if (user.value("sDeviceToken", "") == token &&
                !Screen_UpdateUserName::Profanity().ContainsProfanity(name))
                taken = name;
        }
    }
    ASSERT_FALSE(taken.empty());

    Click("btn_Profile");
    Click("btn_UserName");
    ASSERT_TRUE(Active("Screen_UpdateUserName"));
    EXPECT_EQ(Text(kNameField), current);

    // Refused on the device, then by the server.
    SubmitName("BigShit");
    EXPECT_EQ(Text(kPopupMessage), "Bad Word Detected!");
    Click(kPopupButton);
    SubmitName(current);
    EXPECT_EQ(Text(kPopupMessage),
              "New username cannot be the same as the current username!");
    Click(kPopupButton);
    EXPECT_TRUE(Log("reqUserUpdate").empty());

    SubmitName(taken);
    ASSERT_TRUE(app->StepUntil([&] { return Active("Screen_AttentionErrorPopup"); }));
    EXPECT_EQ(Text(kPopupMessage), "Username is already taken");
    EXPECT_EQ(Text(kPopupTitle), "Error");
    Click(kPopupButton);
    EXPECT_TRUE(Active("Screen_MainMenu/mainMenuContent"));
    EXPECT_EQ(Text(kMenuName), current);

    Click("btn_Profile");
    Click("btn_UserName");
    SubmitName("Nova_Pilot");
    ASSERT_TRUE(app->StepUntil([&] { return Active("Screen_AttentionErrorPopup"); }));
    EXPECT_EQ(Text(kPopupTitle), "Successful");
    EXPECT_EQ(Text(kPopupMessage), "Username updated successfully");
    EXPECT_EQ(Text(kMenuName), "Nova_Pilot");
    EXPECT_EQ(app->rest->restUserInfo.sName, "Nova_Pilot");
    const json sent = Log("reqUserUpdate");
    ASSERT_EQ(sent.size(), 2u) << sent.dump();
    EXPECT_EQ(sent[0]["payload"], json({{"sName", taken}}));
    EXPECT_EQ(sent[1]["payload"], json({{"sName", "Nova_Pilot"}}));

    // The profile shows it too, from the user record.
    Click(kPopupButton);
    Click("btn_Profile");
    EXPECT_EQ(Text("Screen_ProfileData/img_Page/lbl_UserName"), "Nova_Pilot");
}

TEST_F(MenuScreensIntegrationTest, ChangesTheAvatarOfAnAccount) {
    ASSERT_TRUE(MakeAccount("ann.menu@example.com"));
    Click("btn_Profile");
    Click("btn_OrvanID");
    ASSERT_TRUE(Active("Screen_OrvanIDLogin"));
    EXPECT_EQ(Text("Screen_OrvanIDLogin/img_Page/lbl_email"), "ann.menu@example.com");
    Click("btn_ChangeAvatar");
    ASSERT_TRUE(Active("Screen_OrvanAvatarSelection"));
    // The fourth avatar slot is avatar 4, the second background slot background 2.
    auto* avatars = ui.FindObject("tra_AvatarParent");
    auto* backgrounds = ui.FindObject("tra_BgParent");
    ASSERT_NE(avatars, nullptr);
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_GE(avatars->transform().childCount(), 4);
    TapChild(*avatars, 3);
    TapChild(*backgrounds, 1);
    app->StepFor(0.05);
    ASSERT_TRUE(ClickAndWaitFor("Screen_OrvanAvatarSelection/img_Page/btn_Submit",
                                [&] { return Active("Screen_OrvanIDLogin") &&
                                             !Active("Screen_OrvanAvatarSelection"); }));
    const json sent = Log("reqUpdateOrvanData");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()["payload"]["avatar"], 4);
    EXPECT_EQ(sent.back()["payload"]["avatar_bg"], 2);
    EXPECT_EQ(app->holder->OrvanLoginData.avatar_id, 4);
    EXPECT_EQ(app->rest->restUserInfo.nAvatarId, 4);
    auto* picture = ui.FindWidget<engine::Image>("Screen_OrvanIDLogin/img_Page/Portrait/img_Avatar");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite(), "avatar_04");
    // The server holds it: a fresh sign-in data request says so.
    std::optional<OrvanCommonLoginData> stored;
    app->sockets->orvancommonloginDataEmit->Emit([&](const OrvanCommonLoginData& d) { stored = d; });
    ASSERT_TRUE(app->StepUntil([&] { return stored.has_value(); }));
    EXPECT_EQ(stored->avatar_id, 4);
    EXPECT_EQ(stored->avatarbg_id, 2);
}

TEST_F(MenuScreensIntegrationTest, DeletionPageOpensTheDeletionAddress) {
    ASSERT_TRUE(MakeAccount("del.menu@example.com"));
    Click("btn_Profile");
    Click("btn_OrvanID");
    Click("btn_DeleteAccount");
    ASSERT_TRUE(Active("Screen_AccountDelete"));
    Click("Screen_AccountDelete/img_Page/btn_DeleteAccount");
    EXPECT_EQ(engine::RecordingDeviceServices::Current().openedUrls,
              std::vector<std::string>{GameVariables::AccountDelete});
}

TEST_F(MenuScreensIntegrationTest, LogsOutAndRestartsFromTheSplash) {
    ASSERT_TRUE(MakeAccount("out.menu@example.com"));
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    engine::PlayerPrefs::SetString(GameVariables::emailid, "out.menu@example.com");
    int loaded = -1;
    engine::SceneManager::AddSceneLoaded(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded = s.buildIndex(); });
    Click("btn_Profile");
    Click("btn_OrvanID");
    Click("btn_LogOut");
    ASSERT_TRUE(Active("obj_LogoutPanel"));
    ASSERT_TRUE(ClickAndWaitFor("btn_ConfirmLogOut", [&] { return loaded == 0; }));
    EXPECT_EQ(Log("reqOrvanCommonLogoutData").size(), 1u);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::emailid));
    EXPECT_FALSE(app->sockets->isConnected);
    EXPECT_EQ(app->holder->OrvanLoginData.orvan_id, "");
}

}  // namespace
