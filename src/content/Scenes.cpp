/*
 * Supplies the scene manager's build list, with a picture check attached to each builder.
 * BuildList first pairs numbers and names with plain builders, then wraps them so that
 * CheckSprites runs straight after the scene is built.
 */
#include "content/Scenes.h"

#include "content/AppManagers.h"
#include "content/GameOverScene.h"
#include "content/GameplayScene.h"
#include "content/MainMenuScene.h"
#include "content/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "content/SceneLoader.h"
#include "engine/device/Application.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/util/Log.h"

namespace game::content {

bool Scenes::CheckSprites(const std::string& sceneName) {
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::Instance();
    std::string error;
    // The library is loaded on first need only; later scenes find it loaded and go straight to the
    // check.
    if (!sprites.loaded() && !sprites.LoadDefault(error)) {
        engine::log::Error("Sprites: " + error);
        return false;
    }
    const std::vector<std::string> missing = sprites.CheckScene(sceneName);
    // Every missing picture is logged before the result is returned, so one run shows the full
    // list for the scene.
    for (const std::string& line : missing) engine::log::Error("Sprites: " + line);
    return missing.empty();
}

std::vector<engine::SceneInfo> Scenes::BuildList() {
    std::vector<engine::SceneInfo> list = {
        {static_cast<int>(OrvanFlarnScene::SplashScene), "SplashScene",
         [] { BuildSplashScene(); }},
        {static_cast<int>(OrvanFlarnScene::Loading), "Loading", [] { BuildLoadingScene(); }},
        {static_cast<int>(OrvanFlarnScene::Mainmenu), "Mainmenu", [] { BuildMainMenuScene(); }},
        {static_cast<int>(OrvanFlarnScene::GameplayLoading), "GameplayLoading",
         [] { BuildGameplayLoadingScene(); }},
        {static_cast<int>(OrvanFlarnScene::Gameplay), "Gameplay", [] { BuildGameplayScene(); }},
        {static_cast<int>(OrvanFlarnScene::GameOver), "GameOver", [] { BuildGameOverScene(); }},
    };
    // A scene whose pictures are not all there does not start: the game stops with the names.
    for (engine::SceneInfo& scene : list) {
        // The old builder is moved into the new closure before the assignment replaces it. The
        // name is captured by value, because the closure outlives this loop's reference.
        scene.build = [build = std::move(scene.build), name = scene.name] {
            // The builder must run first, since the check looks at the objects it creates.
            build();
            if (!CheckSprites(name)) engine::Application::Quit();
        };
    }
    return list;
}

}  // namespace game::content
