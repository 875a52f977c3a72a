/*
 * Builds the scenes in code and hands the tests plain pointers to the managers, the screens and
 * the scripted server. Constructing the fixture loads scene 0, which makes the managers;
 * EnterLoading then builds scene 1, and Connected opens a socket through the fake transport. From
 * there a test activates a screen, calls its handlers and answers the requests through the server.
 * The manager pointers are set once, while the screen pointers are refilled each time scene 1 is
 * built.
 */
#pragma once
// A loading scene for the front end's unit tests: the app-wide managers (made once, in scene 0,
// and kept), then scene 1 with the start-up screens wired to bare widgets, over a scripted
// socket server. The REST address points at a closed loopback port, so a REST sign-in fails
// with 400 ("no response").
//
// The loading screen is opened through the scene only with `openLoading` (its opening starts
// the REST sign-in); otherwise it is just active, listening to "UserLoginSuccess", and a test
// drives the chain by publishing progress values.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "foundation/GamePrefabs.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/items/Item_OrvanIDDetails.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "frontend/screens/Screen_LoadingLoginOTP.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanEmailVerify.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "online/FakeSocketServer.h"
#include "online/MasterDataHolder.h"
#include "online/OnlineTestSupport.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace signin_testing {

using namespace game;

// Returns a reference to the component, which belongs to the new game object; callers assign it
// straight to a screen's widget field.
inline engine::Label& BareLabel(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent).AddComponent<engine::Label>();
}

// Both labels are children of the field's own object. The tests reach the hint through
// placeholder, so a field without that label could not be checked for it.
inline engine::InputField& BareField(const std::string& name, engine::Transform* parent) {
    auto& go = engine::GameObject::Create(name, parent);
    auto& field = go.AddComponent<engine::InputField>();
    field.textComponent = BareLabel("Text", &go.transform());
    field.placeholder = BareLabel("Placeholder", &go.transform());
    return field;
}

/// The stored-accounts row template: a row with its two labels and two images.
inline engine::Prefab RowTemplate() {
    // The function fills in the root it is given, so each row made from the template gets its own
    // labels and images. The fields set here are the ones the row tests read.
    return {"Item_OrvanIDDetails", [](engine::GameObject& root) {
                auto& item = root.AddComponent<Item_OrvanIDDetails>();
                item.tmp_orvanId = BareLabel("lbl_orvanId", &root.transform());
                item.tmp_email = BareLabel("lbl_email", &root.transform());
                item.img_profilePic = engine::GameObject::Create("img_avatar", &root.transform())
                                          .AddComponent<engine::Image>();
                item.img_profilePicBG = engine::GameObject::Create("img_avatarBG", &root.transform())
                                            .AddComponent<engine::Image>();
            }};
}

// The pointers do not own the screens, which live in the loaded scene. They are null until scene 1
// is built, and a pointer copied out of here goes stale when that scene is loaded again.
struct LoadingScene {
    Screen_LoadingInfo* loading = nullptr;
    Screen_AttentionErrorPopup* popup = nullptr;
    Screen_Selectmode* selectmode = nullptr;
    Screen_LoadOrvanProfile* profile = nullptr;
    Screen_LoadingLoginOTP* otp = nullptr;
    Screen_OrvanEmailVerify* verify = nullptr;
    Screen_OrvanLoadExistingAcc* existing = nullptr;
    Screen_OrvanAvatarSelection* avatars = nullptr;
};

// Typical order: construct, change openLoading or timeouts if needed, then EnterLoading and
// Connected. The two settings are read while the scene is built, so a later change waits for the
// next build.
class SignInFixture {
public:
    static constexpr int kLoading = 1;
    static constexpr int kMenu = 2;

    // The scene builders capture this, so the fixture has to stay at its address while the harness
    // can load scenes. The members are all initialised before this body runs, which lets
    // BuildManagers use the server although it is declared after the harness.
    SignInFixture() {
        h.SetScenes({
            {0, "SplashScene", [this] { BuildManagers(); }},
            {kLoading, "Loading", [this] { BuildLoading(); }},
            {kMenu, "Mainmenu", [] { engine::GameObject::Create("MenuMarker"); }},
        });
        // Scene 0 has to come first: it sets rest, holder and manager, which Connected uses
        // without a null check.
        h.LoadScene(0);
        h.Step(1);
    }

    /// Loads scene 1 now and runs its first frame.
    void EnterLoading() {
        // Can be called again; the build function then replaces the pointers in scene and raises
        // loadingBuilds.
        h.LoadScene(kLoading);
        h.Step(1);
    }
    // Sends the value on the same event that the loading screen listens to, so a test can move the
    // chain along without a REST sign-in.
    void Publish(float value) {
        engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, value);
    }
    /// Gives the REST manager an identity, as a successful sign-in would.
    void SignedIn() { online_testing::SignIn(*rest); }
    /// Opens the socket and lets the server accept it.
    void Connected() {
        // The identity is set before the socket is opened, as it would be after a real sign-in.
        // SetupSocket creates the connection that Last() then accepts, so these three calls cannot
        // be reordered.
        SignedIn();
        manager->SetupSocket();
        server.Last().Connect();
    }
    /// Names of the events the client sent on the last connection.
    std::vector<std::string> SentEvents() {
        std::vector<std::string> names;
        // Last() needs a connection to return, so a client that has not opened a socket gives an
        // empty list here.
        if (server.connections.empty()) return names;
        for (const auto& e : server.Last().Events()) names.push_back(e.name);
        return names;
    }
    // A null screen counts as not shown, so this can be asked before scene 1 has been built.
    bool Shown(const BaseUIScreen* screen) const { return screen && screen->IsScreenEnabled(); }

    /// Port 9 on the loopback: nothing these tests do reaches a real server.
    online_testing::BackEndAddress backEnd{"http://127.0.0.1:9/"};
    // Declared after backEnd, and members are built in order of declaration, so the replaced
    // address is in place before the harness exists and lasts until after it is destroyed.
    engine::testing::Harness h;
    // Supplies the transport that the socket manager uses, and keeps the connections that the
    // tests read events from and reply on.
    online_testing::FakeSocketServer server;
    RestAPIManager* rest = nullptr;
    WebSocketManager* manager = nullptr;
    MasterDataHolder* holder = nullptr;
    LoadingScene scene;
    // When true, the loading screen is registered and opened by the scene wrapper. Set it before
    // EnterLoading.
    bool openLoading = false;
    // Counts the builds of scene 1. A test that expects the game to start over compares it with 2,
    // as the first load makes it 1.
    int loadingBuilds = 0;
    // One value for the loading screen's three waits, kept small so that a test of a missing reply
    // does not have to run long.
    float timeouts = 2.f;

private:
    void BuildManagers() {
        // The REST manager and the data holder sit on the same object, while the socket manager
        // gets one of its own.
        auto& module = engine::GameObject::Create("RestAPIModule");
        rest = &module.AddComponent<RestAPIManager>();
        holder = &module.AddComponent<MasterDataHolder>();
        GamePrefabs::AvatarData avatar;
        avatar.AvatarID = 0;
        avatar.icon = "avatar_0";
        avatar.BG = "avatar_bg_0";
        // Two avatars are known, 0 and 3, and the gap between them shows a lookup by position:
        // index 3 does not exist, yet identifier 3 must give avatar_3.
        holder->prefabs.AvatarInfo = {avatar, {3, "avatar_3", "avatar_bg_3"}};
        manager = &engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
        // Set before any test calls SetupSocket, so that the socket goes to the scripted server
        // and not to the network.
        manager->transportFactory = server.Factory();
        // Far longer than the loading screen's waits of 2, so a request that a test leaves open
        // for a while is not timed out by the socket manager first.
        manager->requestTimeout = 60.f;
    }

    void BuildLoading() {
        ++loadingBuilds;
        // Clears the pointers from the previous build, whose screens went with the old scene,
        // before new ones are filled in.
        scene = {};
        auto& canvasGo = engine::GameObject::Create("Canvas");
        engine::Transform* canvas = &canvasGo.transform();

        auto& loadingGo = engine::GameObject::Create("Screen_LoadingInfo", canvas);
        scene.loading = &loadingGo.AddComponent<Screen_LoadingInfo>();
        scene.loading->sld_progressBar =
            engine::GameObject::Create("sld_progress", &loadingGo.transform())
                .AddComponent<engine::Slider>();
        // Copied at build time from the one fixture setting.
        scene.loading->socketConnectTimeout = timeouts;
        scene.loading->loginDataTimeout = timeouts;
        scene.loading->userDetailsTimeout = timeouts;

        auto& popupGo = engine::GameObject::Create("Screen_AttentionErrorPopup", canvas);
        auto& popup = popupGo.AddComponent<Screen_AttentionErrorPopup>();
        popup.lbl_title = BareLabel("lbl_title", &popupGo.transform());
        popup.lbl_msg = BareLabel("lbl_msg", &popupGo.transform());
        auto& iconRoot = engine::GameObject::Create("IconRoot", &popupGo.transform());
        popup.iconRoot = engine::Ref<engine::GameObject>(&iconRoot);
        popup.iconImage = engine::GameObject::Create("img_icon", &iconRoot.transform())
                              .AddComponent<engine::Image>();
        auto& button = engine::GameObject::Create("btn_Button1", &popupGo.transform());
        popup.btn_Button1 = button.AddComponent<engine::Button>();
        // The caption hangs under the button and is what a test reads to tell a "Retry" pop-up
        // from another.
        popup.txt_Button1Text = BareLabel("lbl_caption", &button.transform());
        // Four different names, so that the icon shown tells which kind of pop-up was asked for.
        popup.sprError = "icon_error";
        popup.sprInfo = "icon_info";
        popup.sprPositive = "icon_positive";
        popup.sprNegative = "icon_negative";
        scene.popup = &popup;

        // Needs no widgets here, because the tests call its click handler directly.
        scene.selectmode = &engine::GameObject::Create("Screen_Selectmode", canvas)
                                .AddComponent<Screen_Selectmode>();

        auto& profileGo = engine::GameObject::Create("Screen_LoadOrvanProfile", canvas);
        auto& profile = profileGo.AddComponent<Screen_LoadOrvanProfile>();
        auto& panel = engine::GameObject::Create("LoginPanel", &profileGo.transform());
        profile.obj_LoginPanel1 = engine::Ref<engine::GameObject>(&panel);
        // Starts with no children, so childCount() on it is exactly the number of account rows.
        auto& rows = engine::GameObject::Create("Rows", &panel.transform());
        profile.Scroll_Parent = engine::Ref<engine::Transform>(&rows.transform());
        // An object without a Button component is enough, since the tests look at whether it is
        // active and do not click it.
        profile.obj_LoginID = engine::Ref<engine::GameObject>(
            &engine::GameObject::Create("btn_LoginWithOrvanID", &profileGo.transform()));
        profile.item_OrvanIDprofile = RowTemplate();
        scene.profile = &profile;

        auto& otpGo = engine::GameObject::Create("Screen_LoadingLoginOTP", canvas);
        auto& otp = otpGo.AddComponent<Screen_LoadingLoginOTP>();
        // The two panels are siblings, so a step can show one and hide the other. The widgets of a
        // step sit under its panel and are hidden with it.
        auto& emailPanel = engine::GameObject::Create("EmailPanel", &otpGo.transform());
        auto& otpPanel = engine::GameObject::Create("OtpPanel", &otpGo.transform());
        otp.obj_Email = engine::Ref<engine::GameObject>(&emailPanel);
        otp.obj_OTP = engine::Ref<engine::GameObject>(&otpPanel);
        otp.input_Email = BareField("inp_Email", &emailPanel.transform());
        otp.input_OTP = BareField("inp_OTP", &otpPanel.transform());
        otp.toggleTerms = engine::GameObject::Create("tgl_Terms", &emailPanel.transform())
                              .AddComponent<engine::Toggle>();
        auto& submit = engine::GameObject::Create("btn_SubmitEmail", &emailPanel.transform());
        otp.btnSubmitEmail = submit.AddComponent<engine::Button>();
        // Placed under the submit button as its caption; the tests read its colour to see the
        // dimming.
        otp.nextText = BareLabel("lbl_next", &submit.transform());
        otp.lbl_OtpTimer = BareLabel("lbl_OtpTimer", &otpPanel.transform());
        otp.obj_Resendbtn = engine::Ref<engine::GameObject>(
            &engine::GameObject::Create("btn_Resend", &otpPanel.transform()));
        // Sits under the screen and not under a panel, so a change of step does not hide it. The
        // resend has to switch it off by itself.
        otp.obj_CloseBtn = engine::Ref<engine::GameObject>(
            &engine::GameObject::Create("btn_Close", &otpGo.transform()));
        scene.otp = &otp;

        // Wired with two panels, two fields, the timer and the resend button. There is no terms
        // toggle, submit button or close button, so a test must call the submit handlers directly.
        auto& verifyGo = engine::GameObject::Create("Screen_OrvanEmailVerify", canvas);
        auto& verify = verifyGo.AddComponent<Screen_OrvanEmailVerify>();
        auto& mailPanel = engine::GameObject::Create("MailPanel", &verifyGo.transform());
        auto& codePanel = engine::GameObject::Create("OtpPanel", &verifyGo.transform());
        verify.obj_MailPanel = engine::Ref<engine::GameObject>(&mailPanel);
        verify.obj_OtpPanel = engine::Ref<engine::GameObject>(&codePanel);
        verify.inp_Mail = BareField("inp_Mail", &mailPanel.transform());
        verify.inp_otp = BareField("inp_otp", &codePanel.transform());
        verify.lbl_OtpTimer = BareLabel("lbl_OtpTimer", &codePanel.transform());
        verify.obj_Resendbtn = engine::Ref<engine::GameObject>(
            &engine::GameObject::Create("btn_Resend", &codePanel.transform()));
        scene.verify = &verify;
        // This screen and the avatar choice get no widgets; the tests check whether they are shown
        // and call the confirm handler.
        scene.existing = &engine::GameObject::Create("Screen_OrvanLoadExistingAcc", canvas)
                              .AddComponent<Screen_OrvanLoadExistingAcc>();
        scene.avatars = &engine::GameObject::Create("Screen_OrvanAvatarSelection", canvas)
                             .AddComponent<Screen_OrvanAvatarSelection>();

        // Made after the screens, because its list takes references to them. The tests open and
        // close screens through this object by type, so a new screen has to be added to the list
        // as well as to LoadingScene.
        auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        if (openLoading) sm.uiScreens.emplace_back(*scene.loading);
        sm.uiScreens.emplace_back(*scene.selectmode);
        sm.uiScreens.emplace_back(*scene.profile);
        sm.uiScreens.emplace_back(*scene.otp);
        sm.uiScreens.emplace_back(*scene.verify);
        sm.uiScreens.emplace_back(*scene.existing);
        sm.uiScreens.emplace_back(*scene.avatars);
        sm.uiScreens.emplace_back(*scene.popup);
        // Gives the wrapper the loading screen as the one to activate. Without openLoading neither
        // this list nor the manager's holds that screen, so nothing here opens it.
        if (openLoading) {
            engine::GameObject::Create("SceneWrapper")
                .AddComponent<SceneWrapper>()
                .screensToActivate.emplace_back(*scene.loading);
        }
    }
};

}  // namespace signin_testing
