/*
 * Loads a scene on start: nextScene, or the held one, with Gameplay as the fallback when no
 * MasterDataHolder exists.
 */
#include "content/SceneLoader.h"

#include "engine/core/SceneManager.h"
#include "online/MasterDataHolder.h"

namespace game::content {

void SceneLoader::Start() {
    int scene = nextScene;
    if (loadHeldScene) {
        const MasterDataHolder* holder = MasterDataHolder::Instance.get();
        scene = static_cast<int>(holder ? holder->currentscene : OrvanFlarnScene::Gameplay);
    }
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game::content
