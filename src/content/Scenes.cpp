#include "content/Scenes.h"

#include "content/AppManagers.h"
#include "content/GameOverScene.h"
#include "content/GameplayScene.h"
#include "content/StartupSignIn.h"
#include "engine/core/GameObject.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "content/SceneLoader.h"

namespace game::content {

std::vector<engine::SceneInfo> Scenes::BuildList() {
    return {
        {static_cast<int>(OrvanFlarnScene::SplashScene), "SplashScene",
         [] {
             BuildAppManagers();
             engine::GameObject::Create("SceneLoader").AddComponent<SceneLoader>().nextScene =
                 static_cast<int>(OrvanFlarnScene::Loading);
         }},
        {static_cast<int>(OrvanFlarnScene::Loading), "Loading",
         [] {
             engine::GameObject::Create("StartupSignIn").AddComponent<StartupSignIn>().nextScene =
                 afterLoading;
         }},
        // Until the menu exists, the menu scene goes straight on to the next run.
        {static_cast<int>(OrvanFlarnScene::Mainmenu), "Mainmenu",
         [] {
             engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
             engine::GameObject::Create("SceneLoader").AddComponent<SceneLoader>().nextScene =
                 static_cast<int>(OrvanFlarnScene::GameplayLoading);
         }},
        {static_cast<int>(OrvanFlarnScene::GameplayLoading), "GameplayLoading",
         [] {
             engine::GameObject::Create("SceneLoader").AddComponent<SceneLoader>().loadHeldScene =
                 true;
         }},
        {static_cast<int>(OrvanFlarnScene::Gameplay), "Gameplay", [] { BuildGameplayScene(); }},
        {static_cast<int>(OrvanFlarnScene::GameOver), "GameOver", [] { BuildGameOverScene(); }},
    };
}

}  // namespace game::content
