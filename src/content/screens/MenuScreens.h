#pragma once
// The widget trees of the main menu scene's screens, one function per screen (the screens'
// behaviour is in src/frontend/screens/). Each builds its screen under the canvas's safe area,
// wires the screen's fields and binds its buttons, and returns the screen.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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

/// One button of a column (AddButtonColumn): its object name, its caption, the handler of the
/// screen its click calls, and its look.
template <class S>
struct ColumnButton {
    const char* name;
    const char* caption;
    void (S::*handler)();
    ui::ButtonKind kind = ui::ButtonKind::Primary;
};

/// Buttons of one `size` stacked down `parent`, pinned at `anchor`: the first `firstY` from it,
/// each next one `step` lower. Each click calls its handler of `screen`. Returns the buttons in
/// the order given.
template <class S>
std::vector<ui::ButtonParts> AddButtonColumn(engine::RectTransform& parent, S& screen,
                                             glm::vec2 anchor, glm::vec2 size, float firstY,
                                             float step,
                                             std::initializer_list<ColumnButton<S>> buttons) {
    std::vector<ui::ButtonParts> added;
    float y = firstY;
    for (const ColumnButton<S>& b : buttons) {
        added.push_back(ui::AddButton(parent, b.name, ui::Place::At(anchor, size, {0.f, y}),
                                      b.caption, b.kind));
        ui::OnClick(added.back().button, screen, b.handler);
        y -= step;
    }
    return added;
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
