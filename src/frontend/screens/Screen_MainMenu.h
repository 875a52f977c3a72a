#pragma once
// The main menu, the screen the menu scene opens on: greets the player by the user name of the
// REST client's user record and leads to a run, the hangar, the leaderboard, the settings and
// the profile.
//
// The leaderboard, settings and profile open over the menu: the menu stays open and only hides
// `mainMenuContent`, which each of them shows again when it closes. The hangar replaces the
// menu, which its close button opens anew. A button whose screen the scene does not hold opens
// nothing and leaves the menu as it is (one log line).

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/UserInfo.h"

namespace game {

class Screen_MainMenu : public BaseUIScreen {
public:
    /// The menu's buttons and labels; hidden while an overlay screen is open.
    engine::Ref<engine::GameObject> mainMenuContent;
    /// The user name.
    engine::Ref<engine::Label> lbl_UserName;
    /// Not read or written.
    UserInfo playerUserInfo;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    // ---- Button handlers.
    /// Records the gameplay scene as the one to come and loads the gameplay-loading scene.
    void OnClick_Play();
    void OnClick_HangarMenu();
    void OnClick_Leaderboard();
    void OnClick_Settings();
    /// Opens the profile page.
    void OnClick_UserName();
    /// Erases every key of the settings store (no sound, no reload).
    void OnClick_ClearPlayerPref();

    /// Shows the user record's name.
    void SetUserName();
    /// The same as SetUserName.
    void Init();

private:
    /// Hides the content and opens the overlay named `typeName`; when the scene has no such
    /// screen the content stays shown.
    void OpenOverlay(const char* typeName);
};

}  // namespace game
