#pragma once
// The profile page, opened over the main menu: the user's name, best score and the distance of
// the last run, read from the REST client's user record each time the page opens, with the way
// to the account screens (the e-mail sign-in while the device has no account, else the account
// page) and to the user-name editor.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_ProfileData : public BaseUIScreen {
public:
    engine::Ref<engine::Label> lbl_UserName;
    engine::Ref<engine::Label> txt_PlayerHighScore;
    engine::Ref<engine::Label> txt_PlayerDistance;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    /// Fills the three labels from the user record.
    void SetData();
    /// The same as SetData.
    void Init();

    // ---- Button handlers.
    /// The account button: the e-mail sign-in when the kept sign-in data has no account
    /// identifier, otherwise the account page.
    void OnClick_OrvanID();
    /// Opens the user-name editor.
    void OnClick_UserName();
    /// Shows the menu's content again and closes the page.
    void OnClick_Close();

    /// The class name of the screen the account button leads to for this sign-in data.
    static const char* AccountScreenFor(const std::string& orvanId);
    /// A distance in world units as kilometres with one decimal and "km" (2500 -> "2.5km").
    static std::string FormatDistance(int32_t distance);
};

}  // namespace game
