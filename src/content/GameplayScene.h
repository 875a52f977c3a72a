#pragma once
// Scene 4, the run: the world (grid layers and pools), the player ship with its run camera, the
// run controller "GameplayManager", the touch reader "TouchInput", a ScreenManager, and the HUD
// with the tutorial. The app-wide managers come from scene 0; without a ship registry (a test
// that starts here) the ship flies ship 0 of the source tree's registry.
//
// With the settings key "tutorialCompleted" stored the tutorial controller starts the run at
// once (run clock at speed 1, spawners, score and heat on); otherwise the tutorial runs.

namespace game::content {

void BuildGameplayScene();

}  // namespace game::content
