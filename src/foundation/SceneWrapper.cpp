/*
 * Hands each non-null listed screen to the scene's ScreenManager in list order, or opens nothing
 * and logs a warning when there is no manager.
 */
#include "foundation/SceneWrapper.h"

#include "engine/util/Log.h"
#include "foundation/ScreenManager.h"

namespace game {

void SceneWrapper::Start() {
    ScreenManager* manager = ScreenManager::Instance();
    if (!manager) {
        engine::log::Warning("SceneWrapper: the scene has no ScreenManager; no screen was opened");
        return;
    }
    for (const auto& screen : screensToActivate)
        if (screen) manager->ActivateScreen(*screen);
}

}  // namespace game
