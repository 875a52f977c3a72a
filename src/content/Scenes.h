#pragma once
// The build list of the six scenes, in the order of OrvanFlarnScene:
//   0 "SplashScene"      the app-wide managers (BuildAppManagers), then scene 1
//   1 "Loading"          device sign-in and socket (StartupSignIn), then afterLoading
//   2 "Mainmenu"         an empty screen manager, until the front end brings the menu
//   3 "GameplayLoading"  loads the scene MasterDataHolder names (the gameplay scene)
//   4 "Gameplay"         BuildGameplayScene
//   5 "GameOver"         BuildGameOverScene
// Scenes 0 to 3 are stand-ins that the front end replaces.

#include <vector>

#include "engine/core/SceneManager.h"

namespace game::content {

struct Scenes {
    /// The scene the loading stand-in goes on to; the executable's --scene puts the requested
    /// scene here so that a run started in scene 4 still signs in first.
    static inline int afterLoading = 2;

    static std::vector<engine::SceneInfo> BuildList();
};

}  // namespace game::content
