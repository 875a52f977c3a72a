/*
 * Runs one coroutine that loads a scene in the background, holds its activation back, waits for
 * the bar to fill and then lets the scene start. Activation has to be blocked before the wait, or
 * the scene could take over while the bar is still moving.
 */
#include "frontend/screens/Screen_GameLoading.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine//util/Log.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "online/MasterDataHolder.h"

namespace game {

void Screen_GameLoading::Start() {
    StartCoroutine(loadMenuScene());
}

engine::Routine Screen_GameLoading::loadMenuScene() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    const int scene = static_cast<int>(holder ? holder->currentscene : OrvanFlarnScene::Gameplay);
    engine::log::Debug("Scene Loading : " + std::to_string(scene));
    asyncLoad = engine::SceneManager::LoadSceneAsync(scene);
    // The coroutine's own shared_ptr keeps the operation alive for the raw pointer captured in
    // progress, even if asyncLoad is reassigned during the wait.
    std::shared_ptr<engine::AsyncOperation> op = asyncLoad;
    if (!op) {
        engine::log::Error("Screen_GameLoading: scene " + std::to_string(scene) +
                           " cannot be loaded");
        co_return;
    }
    op->allowSceneActivation = false;
    startValue = 0.8f;
    // Named first: a temporary inside a co_await expression is not safe with every compiler.
    std::function<float()> progress = [raw = op.get()] { return raw->progress(); };
    engine::Routine fill = Screen_LoadingInfo::FillBarWhileLoading(loadingBar.get(), progress,
                                                                   startValue, leftOverValue, true);
    co_await fill;
    op->allowSceneActivation = true;
}

}  // namespace game
