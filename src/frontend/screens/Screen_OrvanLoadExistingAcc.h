#pragma once
// Confirms switching the device to an account that already exists (after its one-time password
// was accepted in the main menu scene): OK sends the sign-in status update and, once the server
// has accepted it, stores the address under "emailid", drops the socket and restarts scene 1,
// which signs in to that account. Back closes the screen and returns to the profile page.

#include "foundation/BaseUIScreen.h"
#include "online/Callback.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_OrvanLoadExistingAcc : public BaseUIScreen {
public:
    /// The one-time password reply of the existing account.
    OrvanCommonLoginData playerdata;

    void OnScreenEnabled() override {}
    void OnScreenDisabled() override;

    void OnOkClick();
    void Onbackclick();
    /// Drops the socket and loads scene 1; the argument is not used.
    void RefreshPlayerAccess(const std::string& ID);
    void SetplayerDetail(const OrvanCommonLoginData& data) { playerdata = data; }

private:
    Callback<int> loginStatusFailure_;
};

}  // namespace game
