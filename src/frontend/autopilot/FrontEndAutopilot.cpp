/*
 * Each frame picks the first rule whose screen is active, times how long it has stayed the pick,
 * and presses its button once the dwell has passed. Awake registers the component as the instance
 * that Attach hands back.
 */
#include "frontend/autopilot/FrontEndAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDriver.h"
#include "engine/util/Log.h"

namespace game {

FrontEndAutopilot& FrontEndAutopilot::Attach() {
    if (FrontEndAutopilot* existing = instance_.get()) return *existing;
    auto& pilot = engine::GameObject::Create("FrontEndAutopilot").AddComponent<FrontEndAutopilot>();
    pilot.rules = {{"Screen_AttentionErrorPopup", "btn_Button1"},
                   {"Screen_Selectmode", "btn_Guest"}};
    return pilot;
}

void FrontEndAutopilot::AddRule(std::string screen, std::string button) {
    rules.push_back({std::move(screen), std::move(button)});
}

void FrontEndAutopilot::Awake() {
    instance_ = engine::Ref<FrontEndAutopilot>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void FrontEndAutopilot::Update() {
    engine::UiDriver ui;
    const Rule* shown = nullptr;
    for (const Rule& rule : rules) {
        // A screen that is not in this scene is simply not shown.
        const engine::GameObject* go = engine::Find(rule.screen);
        if (go && go->activeInHierarchy()) {
            shown = &rule;
            break;
        }
    }
    if (!shown) {
        watched_.clear();
        return;
    }
    const std::string key = shown->screen + "/" + shown->button;
    // A new pick only starts the clock: with a dwell of 0.5, a screen first seen at 10.0 s is
    // pressed on the first frame from 10.5 s on. Another screen taking over changes the key and
    // restarts the wait.
    if (watched_ != key) {
        watched_ = key;
        shownSince_ = engine::Time::realtimeSinceStartup;
        engine::log::Debug("autoplay: waiting on " + shown->screen);
        return;
    }
    if (engine::Time::realtimeSinceStartup - shownSince_ < dwell) return;
    engine::log::Debug("autoplay: " + shown->screen + " -> " + shown->button);
    if (!ui.Click(shown->button)) {
        engine::log::Warning("autoplay: could not press " + key + ": " + ui.lastError());
    }
    presses.push_back(key);
    // Forgetting the key makes a screen that stays up wait a full dwell again, instead of being
    // pressed every frame.
    watched_.clear();
}

}  // namespace game
