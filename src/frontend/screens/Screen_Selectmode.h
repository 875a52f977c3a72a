#pragma once
// The sign-in mode choice, opened on top of the loading screen when the device has no
// "LoginMode": play as a guest, or use an account (the stored-accounts screen).
//
// Guest:
//   no current account, no remembered ones  "emailid" deleted, "LoginMode" 1, the guest flag
//                                           set, 0.26 published; nothing is sent
//   remembered accounts only                the empty sign-in status update, then (on success)
//                                           "emailid" deleted and RefreshPlayerAccess
//   a current account                       log-out first; its success leads to the above
// RefreshPlayerAccess drops the socket, stores "LoginMode" 1 and signs in over REST again; a
// failure of that sign-in opens the "Server Error" pop-up with "Retry".

#include "foundation/BaseUIScreen.h"
#include "online/Callback.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_Selectmode : public BaseUIScreen {
public:
    void OnScreenEnabled() override {}
    void OnScreenDisabled() override;

    void OnClick_OrvanID();
    void OnClick_Guest();
    void LogoutEmit();
    void LogoutSuccess(const OrvanCommonLoginData& data);
    void LogoutFailure(int failure);
    void CreateNewuser();
    void RefreshPlayerAccess();

private:
    Callback<int> loginStatusFailure_;
};

}  // namespace game
