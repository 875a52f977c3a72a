#pragma once
// The build list of the six scenes, in the order of OrvanFlarnScene:
//   0 "SplashScene"      the app-wide managers and the splash (StartupScenes.h), then scene 1
//   1 "Loading"          the start-up loading and sign-in screens, then scene 2 behind the bar
//   2 "Mainmenu"         the main menu and its account screens (BuildMainMenuScene)
//   3 "GameplayLoading"  the gameplay loading screen: the scene MasterDataHolder names
//   4 "Gameplay"         BuildGameplayScene
//   5 "GameOver"         BuildGameOverScene
//
// After each builder has run, every picture the new scene names is looked up in the sprite
// library (assets/sprites); a missing one is logged with the sprite, the object and the scene,
// and the app is asked to quit instead of running with holes.

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game::content {

struct Scenes {
    /// The six scenes above, numbered as OrvanFlarnScene.
    static std::vector<engine::SceneInfo> BuildList();
    /// Loads the sprite library when needed and checks the loaded objects' pictures (logged);
    /// false when one is missing or the library cannot be read.
    static bool CheckSprites(const std::string& sceneName);
};

}  // namespace game::content
