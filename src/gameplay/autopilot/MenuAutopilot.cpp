/*
 * Ties each button press to a scene load: the load callback counts loads and restarts the settle
 * count, and Step stops acting on a load once its press succeeds. Runs are counted on the
 * game-over screen, and the end is declared in the main menu.
 */
#include "gameplay/autopilot/MenuAutopilot.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "engine/util/Log.h"
#include "foundation/OrvanFlarnScene.h"

namespace game {

MenuAutopilot::MenuAutopilot(int runs) : runs_(std::max(1, runs)) {
    listenerId_ = engine::SceneManager::AddSceneLoaded(
        [this](engine::Scene&, engine::LoadSceneMode) {
            ++loads_;
            settled_ = 0;
        });
}

MenuAutopilot::~MenuAutopilot() {
    // The callback captures this, so it must be gone before the object is.
    engine::SceneManager::RemoveSceneLoaded(listenerId_);
}

void MenuAutopilot::Step() {
    // loads_ starts at 0 and actedOnLoad_ at -1, so a menu already open at construction is handled
    // too.
    if (finished_ || actedOnLoad_ == loads_) return;
    engine::UiDriver ui;
    const int scene = engine::SceneManager::ActiveSceneIndex();
    const char* screen = scene == static_cast<int>(OrvanFlarnScene::Mainmenu)   ? "Screen_MainMenu"
                         : scene == static_cast<int>(OrvanFlarnScene::GameOver) ? "Screen_GameOver"
                                                                                 : nullptr;
    if (!screen || !ui.IsActive(screen).value_or(false)) return;
    if (++settled_ < kSettleFrames) return;

    const char* button = nullptr;
    if (scene == static_cast<int>(OrvanFlarnScene::Mainmenu)) {
        if (runsDone_ >= runs_) {
            finished_ = true;
            actedOnLoad_ = loads_;
            return;
        }
        button = "btn_Play";
    } else {
        // A failed press brings Step back here for the same load; this check keeps the run from
        // being counted twice.
        if (reportedLoad_ != loads_) {
            reportedLoad_ = loads_;
            ++runsDone_;
            if (onRunEnded) onRunEnded(runsDone_);
        }
        // With runs_ 2, the first game-over gives 1 < 2 and a retry, the second leads to the menu.
        button = runsDone_ < runs_ ? "btn_Retry" : "btn_MainMenu";
    }
    // A press that did not reach its button is tried again on the next frame.
    if (ui.Click(button)) {
        actedOnLoad_ = loads_;
    } else {
        engine::log::Warning("MenuAutopilot: could not press " + std::string(button) + ": " +
                             ui.lastError());
    }
}

}  // namespace game
