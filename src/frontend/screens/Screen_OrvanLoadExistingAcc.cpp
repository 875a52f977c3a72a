/*
 * Asks the server to accept an existing account's address for this device, then restarts the game
 * from the loading scene. The caller fills playerdata before the screen opens, and OnOkClick works
 * from that copy alone. A failed request is only logged and leaves the screen open for another
 * try.
 */
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine//core/SceneManager.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/ScreenActions.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/WebSocketManager.h"

namespace game {

void Screen_OrvanLoadExistingAcc::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void Screen_OrvanLoadExistingAcc::OnOkClick() {
    if (playerdata.email.empty()) return;
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvanDataUpdateEmit) return;
    // Built at the first click and kept, so later clicks hand over the same callback instead of
    // making a new one.
    if (!loginStatusFailure_) {
        loginStatusFailure_ = Callback<int>(*this, [](int code) {
            engine::log::Info("Failed Emitloginstatus " + std::to_string(code));
        });
    }
    // Copied so that the address stored on success is the one sent, even if playerdata is replaced
    // before the reply arrives.
    const std::string address = playerdata.email;
    sockets->orvanDataUpdateEmit->Emitloginstatus(
        address,
        {*this,
         [this, address] {
             // Stored only now that the server has accepted the account for this device.
             Game::Setemailid(GameVariables::emailid, address);
             engine::log::Debug("Game.get =" + Game::Getgoogleid(GameVariables::emailid));
             // Comes after the address is stored, because the restarted scene signs in with it.
             RefreshPlayerAccess(address);
             engine::log::Debug("Emitloginstatus");
         }},
        loginStatusFailure_);
}

void Screen_OrvanLoadExistingAcc::RefreshPlayerAccess(const std::string&) {
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Loading));
}

void Screen_OrvanLoadExistingAcc::Onbackclick() {
    gameObject().SetActive(false);
    // Called directly so that the screen leaves the ScreenManager before the profile is opened.
    OnScreenDisabled();
    // Back on the profile the e-mail sign-in started from, rather than on the menu with its
    // content hidden and nothing open.
    screens::OpenByName("Screen_ProfileData", "Screen_OrvanLoadExistingAcc");
}

}  // namespace game
