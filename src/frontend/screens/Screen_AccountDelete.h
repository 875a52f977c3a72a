#pragma once
// A page over the account page whose button opens the account-deletion web page (the address
// is the setting GameVariables::AccountDelete) in the system browser.

#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_AccountDelete : public BaseUIScreen {
public:
    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    void OnButtonPressed() override;

    /// Opens the account-deletion page.
    void DeleteAccount();
    /// Closes the page; the account page beneath stays open.
    void CloseScreen();
};

}  // namespace game
