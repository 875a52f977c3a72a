#pragma once
// Scene 2, "Mainmenu": the main menu with the hangar (and its 3D stage), its overlays (profile,
// user-name editor, settings, leaderboard), the account screens and the attention pop-up, on one
// canvas. The scene begins with the menu open; the
// audio manager starts the menu music when the scene has loaded.

namespace game::content {

void BuildMainMenuScene();

}  // namespace game::content
