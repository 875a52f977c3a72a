#pragma once
// The build list of the six scenes, in the order of OrvanFlarnScene:
//   0 "SplashScene"      the app-wide managers (BuildAppManagers), then scene 1
//   1 "Loading"          device sign-in and socket (StartupSignIn), then afterLoading
//   2 "Mainmenu"         the main menu and its account screens (BuildMainMenuScene)
//   3 "GameplayLoading"  loads the scene MasterDataHolder names (the gameplay scene)
//   4 "Gameplay"         BuildGameplayScene
//   5 "GameOver"         BuildGameOverScene
// Scenes 0, 1 and 3 are stand-ins that the front end replaces.
//
// After each builder has run, every picture the new scene names is looked up in the sprite
// library (assets/sprites); a missing one is logged with the sprite, the object and the scene,
// and the app is asked to quit instead of running with holes.

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game::content {

struct Scenes {
    /// The scene the loading stand-in goes on to; the executable's --scene puts the requested
    /// scene here so that a run started in scene 4 still signs in first.
    static inline int afterLoading = 2;

    static std::vector<engine::SceneInfo> BuildList();
    /// Loads the sprite library when needed and checks the loaded objects' pictures (logged);
    /// false when one is missing or the library cannot be read.
    static bool CheckSprites(const std::string& sceneName);
};

}  // namespace game::content
