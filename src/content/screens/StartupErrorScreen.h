#pragma once
// The widget tree of Screen_StartupError, and the one-scene build list that shows it in place of
// the game's scenes when the start-up refuses to go on.

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game::content {

/// Builds the error screen in the scene being built, listing `problems`.
void BuildStartupErrorScreen(const std::vector<std::string>& problems);

/// A build list of one scene, number 0, that holds only the error screen.
std::vector<engine::SceneInfo> StartupErrorBuildList(std::vector<std::string> problems);

}  // namespace game::content
