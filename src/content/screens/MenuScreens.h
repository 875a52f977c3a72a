#pragma once
// The widget trees of the main menu scene's screens, one function per screen (the screens'
// behaviour is in src/frontend/screens/). Each builds its screen under the canvas's safe area,
// wires the screen's fields and binds its buttons, and returns the screen.

#include <memory>
#include <string>

#include "content/ui/Kit.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {
class Screen_AccountDelete;
class Screen_Hangarmenu;
class Screen_Leaderboard;
class Screen_MainMenu;
class Screen_OrvanAvatarSelection;
class Screen_OrvanIDLogin;
class Screen_OrvanUserName;
class Screen_ProfileData;
class Screen_Settings;
class Screen_UpdateUserName;
}  // namespace game

namespace game::content {

/// Binds a button to a handler of the screen, for as long as the screen lives.
template <class S>
void Bind(engine::Button& button, S& screen, void (S::*handler)()) {
    engine::Ref<S> ref(&screen);
    button.onClick.AddListener([ref, handler] {
        if (S* s = ref.get()) (s->*handler)();
    });
}

/// The frame every overlay page of the menu sits in: a panel over the safe area (or, with a
/// `height`, a centred panel that high) with its title at the top and a close button in the top
/// right corner.
struct PageParts {
    engine::RectTransform& panel;
    engine::Label& title;
    engine::Button& close;
};
PageParts AddPage(engine::RectTransform& root, const std::string& title, float height = 0.f);

Screen_MainMenu& BuildMainMenuScreen(ui::ScreenCanvas& canvas);
Screen_ProfileData& BuildProfileScreen(ui::ScreenCanvas& canvas);
Screen_UpdateUserName& BuildUpdateUserNameScreen(ui::ScreenCanvas& canvas);
Screen_OrvanIDLogin& BuildAccountScreen(ui::ScreenCanvas& canvas);
Screen_OrvanAvatarSelection& BuildAvatarSelectionScreen(ui::ScreenCanvas& canvas);
Screen_OrvanUserName& BuildAccountNameScreen(ui::ScreenCanvas& canvas);
Screen_AccountDelete& BuildAccountDeleteScreen(ui::ScreenCanvas& canvas);
/// The settings panel; the gameplay scene builds one too (the HUD's pause button opens it).
Screen_Settings& BuildSettingsScreen(ui::ScreenCanvas& canvas);
Screen_Leaderboard& BuildLeaderboardScreen(ui::ScreenCanvas& canvas);
/// The hangar; its preview shows `preview`, what the hangar camera draws (BuildHangarStage).
Screen_Hangarmenu& BuildHangarScreen(ui::ScreenCanvas& canvas,
                                     std::shared_ptr<engine::RenderTexture> preview);

}  // namespace game::content
