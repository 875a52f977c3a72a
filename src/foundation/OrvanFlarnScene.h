#pragma once
// The game's scenes. Each value is the scene's number in the build order, and scenes are always
// loaded by that number: engine::SceneManager::LoadScene(int(OrvanFlarnScene::Gameplay)).

namespace game {

enum class OrvanFlarnScene {
    SplashScene = 0,
    Loading = 1,
    Mainmenu = 2,
    GameplayLoading = 3,
    Gameplay = 4,
    GameOver = 5,
};

}  // namespace game
