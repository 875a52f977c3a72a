/*
 * Shows one stored account and signs the device in to it on a click. Both public setters go
 * through Fill, which keeps the address that onclick later sends. Once the status update succeeds,
 * the address is stored and RefreshPlayerAccess drops the socket, starts the device sign-in and
 * closes the profile list. If the update fails, only a log line is written and the current
 * connection stays.
 */
#include "frontend/items/Item_OrvanIDDetails.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine//store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/ShowText.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

void Item_OrvanIDDetails::setplayerdetail(const OrvanLoginEntry& player) {
    Fill(player.orvan_id, player.email, player.avatar_id, player.avatarbg_id);
}

void Item_OrvanIDDetails::SetCurrentActiveProfile(const OrvanCommonLoginData& player) {
    Fill(player.orvan_id, player.email, player.avatar_id, player.avatarbg_id);
}

void Item_OrvanIDDetails::Fill(const std::string& orvanId, const std::string& mail, int avatar,
                               int avatarBg) {
    orvan_ID = orvanId;
    avatarid = avatar;
    avatarbg_id = avatarBg;
    ShowText(tmp_orvanId.get(), orvanId);
    email = mail;
    engine::log::Debug("player.email" + mail);
    ShowText(tmp_email.get(), mail);

    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    // The texts and the address are already set here, so without master data the row still takes
    // clicks and its pictures stay as they were.
    if (!holder) return;
    const GamePrefabs& prefabs = holder->Prefabs();
    // Identifier 0 selects the default picture, any other value is looked up. The result is a
    // pointer that may be null, hence the check before it is dereferenced below. The background
    // follows the same rule.
    const std::string* icon =
        avatar == 0 ? prefabs.GetdefaultAvataricon() : prefabs.GetAvataricon(avatar);
    const std::string* bg =
        avatarBg == 0 ? prefabs.GetdefaultAvatarBGicon() : prefabs.GetAvatarBGicon(avatarBg);
    if (engine::Image* image = img_profilePic.get()) image->SetSprite(icon ? *icon : "");
    if (engine::Image* image = img_profilePicBG.get()) image->SetSprite(bg ? *bg : "");
}

void Item_OrvanIDDetails::onclick() {
    if (!email) return;
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvanDataUpdateEmit) return;
    // Built on the first click and reused by later ones.
    if (!loginStatusFailure_) {
        loginStatusFailure_ = Callback<int>(*this, [](int code) {
            engine::log::Info("Failed Emitloginstatus " + std::to_string(code));
        });
    }
    // The callback captures this copy, so the address stored on success is the one that was sent,
    // even if the row is filled with another account before the answer comes.
    const std::string address = *email;
    sockets->orvanDataUpdateEmit->Emitloginstatus(
        address,
        {*this,
         [this, address] {
             // Stored only now that the server has accepted the account for this device.
             Game::Setemailid(GameVariables::emailid, address);
             engine::log::Debug("Game.get =" + Game::Getgoogleid(GameVariables::emailid));
             // Must follow the storing of the address, because the sign-in started here is meant
             // to run for the new account.
             RefreshPlayerAccess();
             engine::log::Debug("Emitloginstatus");
         }},
        loginStatusFailure_);
}

void Item_OrvanIDDetails::RefreshPlayerAccess() {
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        // Cleared before the disconnect, so code that checks the flag while the socket closes
        // already sees it as down.
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
        // The handler captures nothing from the row, so it still works after the list screen is
        // deactivated below.
        rest->DeviceLogin([](int code) { Screen_LoadingInfo::ShowServerError(code); });
    }
    if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_LoadOrvanProfile>();
}

void Item_OrvanIDDetails::OnDeviceLoginFailed(int error) {
    Screen_LoadingInfo::ShowServerError(error);
}

}  // namespace game
