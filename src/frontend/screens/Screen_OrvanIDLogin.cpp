/*
 * Shows a snapshot of the kept sign-in record and leads on to the avatar, name, deletion and
 * log-out steps. SetLoginScreen takes the snapshot at each opening, so a later change to the kept
 * record reaches loginData at the next opening. Log-out runs from LogOutPanel through OrvanLogOut
 * to a static function that works only on stored preferences and shared managers, which lets it
 * finish without the page.
 */
#include "frontend/screens/Screen_OrvanIDLogin.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/net/SocketIoClient.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_AccountDelete.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanUserName.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanCommonIDLogOutEmit.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {
constexpr const char* kLoginModeKey = "LoginMode";
}

void Screen_OrvanIDLogin::OnScreenEnabled() {
    SetLoginScreen();
}

void Screen_OrvanIDLogin::OnScreenDisabled() {}

void Screen_OrvanIDLogin::SetLoginScreen() {
    // Without a MasterDataHolder the page falls back on the loginData it already has, which is an
    // empty record if none was ever copied.
    if (const MasterDataHolder* holder = MasterDataHolder::Instance.get())
        loginData = holder->OrvanLoginData;
    // Hidden at each opening, so a confirmation left showing earlier does not come back with the
    // page.
    if (engine::GameObject* panel = obj_LogoutPanel.get()) panel->SetActive(false);
    if (engine::Label* l = lbl_OrvanId.get()) l->SetText(loginData.orvan_id);
    if (engine::Label* l = lbl_email.get()) l->SetText(loginData.email);
    if (engine::Image* i = img_ProfilePic.get())
        i->SetSprite(screens::AvatarPicture(loginData.avatar_id));
    if (engine::Image* i = img_ProfileBG.get())
        i->SetSprite(screens::AvatarBackground(loginData.avatarbg_id));
}

// Screen_OrvanEmailVerify calls this too when it closes, so it has to work while this page is not
// the one showing.
void Screen_OrvanIDLogin::CloseOrvanId() {
    screens::Open<Screen_ProfileData>();
    screens::HideOwnObject(*this);
    screens::Close<Screen_OrvanIDLogin>();
}

void Screen_OrvanIDLogin::ChangeAvaterIcon() {
    screens::Open<Screen_OrvanAvatarSelection>();
}

void Screen_OrvanIDLogin::ChangeName() {
    // The page is not closed here: the editor writes a confirmed name into lbl_Username of this
    // page.
    screens::Open<Screen_OrvanUserName>();
}

void Screen_OrvanIDLogin::LogOutPanel() {
    if (engine::GameObject* panel = obj_LogoutPanel.get()) panel->SetActive(true);
}

void Screen_OrvanIDLogin::CancelLogOut() {
    if (engine::GameObject* panel = obj_LogoutPanel.get()) panel->SetActive(false);
}

void Screen_OrvanIDLogin::OrvanLogOut() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    // Stopping here leaves the stored keys, the socket and the sign-in record untouched, so the
    // device stays signed in and the player can try again.
    if (!sockets || !sockets->orvancommonIDlogOutEmit) {
        engine::log::Warning("Screen_OrvanIDLogin: no socket manager, log-out not sent");
        return;
    }
    // Not bound to the page: once the server has signed the device out, the game follows even
    // if the page or its scene is gone by then.
    sockets->orvancommonIDlogOutEmit->Emit(
        [](const OrvanCommonLoginData& data) {
            // A static path: the page may be gone, and nothing of it is used.
            Screen_OrvanIDLogin::LogOutSuccessStatic(data);
        },
        [](int code) { engine::log::Info("failure" + std::to_string(code)); });
}

void Screen_OrvanIDLogin::LogOutSuccess(const OrvanCommonLoginData& data) {
    LogOutSuccessStatic(data);
}

void Screen_OrvanIDLogin::failure(int code) {
    engine::log::Info("failure" + std::to_string(code));
}

void Screen_OrvanIDLogin::DeleteAccount() {
    screens::Open<Screen_AccountDelete>();
}

void Screen_OrvanIDLogin::LogOutSuccessStatic(const OrvanCommonLoginData& data) {
    engine::PlayerPrefs::DeleteKey(kLoginModeKey);
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        // Cleared before the disconnect, so code that reads the flag while the socket goes down
        // already sees it as not connected.
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    engine::PlayerPrefs::DeleteKey(GameVariables::emailid);
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::SplashScene));
    // The whole record is replaced, not just the identifiers. Its orvan_id then decides whether
    // the profile's account button leads to the e-mail sign-in or to this page.
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) holder->OrvanLoginData = data;
}

}  // namespace game
