/*
 * Offers the choice between an Orvan profile and playing as a guest. The guest choice depends on
 * the kept sign-in record: a device with no account and no profile list starts at once, one with
 * only a list goes to CreateNewuser, and one with an account logs out first. The last two paths
 * meet in CreateNewuser, whose accepted request ends in RefreshPlayerAccess and a new device
 * sign-in.
 */
#include "frontend/screens/Screen_Selectmode.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine//store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanCommonIDLogOutEmit.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

void Screen_Selectmode::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void Screen_Selectmode::OnClick_OrvanID() {
    engine::log::Debug("Orvan ID clicked");
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->ActivateScreen<Screen_LoadOrvanProfile>();
        sm->DeactivateScreen<Screen_Selectmode>();
    }
}

void Screen_Selectmode::OnClick_Guest() {
    MasterDataHolder* holder = MasterDataHolder::Instance.get();
    // Taken as a copy, with an empty record standing in for a missing holder; that case therefore
    // runs as a fresh start.
    const OrvanCommonLoginData data = holder ? holder->OrvanLoginData : OrvanCommonLoginData{};
    engine::log::Debug("orvan_id" + data.orvan_id);
    if (data.orvan_id.empty() && data.Loginprofile_list.empty()) {
        engine::log::Debug("Fresh start");
        // This path sends no log-out or status request: local settings are changed, the screen
        // closes and the broadcast reports the login.
        engine::PlayerPrefs::DeleteKey(GameVariables::emailid);
        engine::PlayerPrefs::SetInt("LoginMode", 1);
        if (holder) holder->isGuestLogin = true;
        if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_Selectmode>();
        engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, 0.26f);
    } else if (data.orvan_id.empty()) {
        engine::log::Debug("Orvan list is not 0");
        CreateNewuser();
    } else {
        engine::log::Debug("Orvan Id is not null");
        // CreateNewuser is not called here but from LogoutSuccess, so no new user is requested
        // until the server has confirmed the log-out.
        LogoutEmit();
    }
}

void Screen_Selectmode::LogoutEmit() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvancommonIDlogOutEmit) return;
    // Both callbacks are tied to this screen, unlike the log-out of Screen_OrvanIDLogin, which is
    // meant to go on without its page.
    sockets->orvancommonIDlogOutEmit->Emit(
        {*this, [this](const OrvanCommonLoginData& data) { LogoutSuccess(data); }},
        {*this, [this](int code) { LogoutFailure(code); }});
}

// The reply's data is not needed, as the step that follows reads nothing from the record.
void Screen_Selectmode::LogoutSuccess(const OrvanCommonLoginData&) {
    CreateNewuser();
}

void Screen_Selectmode::LogoutFailure(int failure) {
    // Nothing has been changed locally at this point, so the screen stays open and the player can
    // choose again.
    engine::log::Info("failure" + std::to_string(failure));
}

void Screen_Selectmode::CreateNewuser() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvanDataUpdateEmit) return;
    // Kept in a member and reused, so repeated attempts share one failure callback.
    if (!loginStatusFailure_) {
        loginStatusFailure_ = Callback<int>(*this, [](int code) {
            engine::log::Info("Failed Emitloginstatus " + std::to_string(code));
        });
    }
    sockets->orvanDataUpdateEmit->Emitloginstatus("",
                                                  {*this,
                                                   [this] {
                                                       // The stored address is deleted only after the
                                                       // server's acceptance; a failed request leaves it in
                                                       // place.
                                                       engine::PlayerPrefs::DeleteKey(
                                                           GameVariables::emailid);
                                                       RefreshPlayerAccess();
                                                       engine::log::Debug("Emitloginstatus");
                                                   }},
                                                  loginStatusFailure_);
}

// Unlike its namesake in Screen_OrvanLoadExistingAcc, this loads no scene: it drops the old socket
// and signs in again by device.
void Screen_Selectmode::RefreshPlayerAccess() {
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    engine::log::Debug("Setting LoginMode to 1 During Refresh Player Access");
    // Written before DeviceLogin starts, so the guest mode is already stored when the sign-in
    // runs.
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_Selectmode>();
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
        // The screen is closed by now; the failure is reported on the loading screen's pop-up.
        rest->DeviceLogin([](int code) { Screen_LoadingInfo::ShowServerError(code); });
    }
}

}  // namespace game
