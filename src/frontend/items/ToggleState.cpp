/*
 * Shows a stored switch and flips it on a click. CheckState loads the stored value into state, and
 * Toggle turns it into a look and leaves the opposite value there for UpdateState to store.
 */
#include "frontend/items/ToggleState.h"

#include "engine/util/Log.h"
#include "foundation/Game.h"

namespace game {

void ToggleState::CheckState(const std::string& stateName) {
    toggleStateName = stateName;
    state = Game::GetToggleStatus(stateName);
    engine::log::Debug("CheckState toggleStateName" + stateName + "state" + std::to_string(state));
    Toggle();
}

void ToggleState::Toggle() {
    engine::log::Debug("Toggle state" + std::to_string(state));
    const bool showOn = state == 0;
    engine::log::Debug(std::string(showOn ? "toggle ison true" : "toggle ison false") +
                       std::to_string(state));
    isOn = showOn;
    // A stored 0 shows on and leaves 1 here; the next click stores 1, shows off and leaves 0.
    state = showOn ? 1 : 0;
    if (engine::GameObject* look = toggleOn.get()) look->SetActive(showOn);
    if (engine::GameObject* look = toggleOff.get()) look->SetActive(!showOn);
}

void ToggleState::UpdateState() {
    // Must come before Toggle, which overwrites state with the value for the following click.
    Game::SetToggleStatus(toggleStateName, state);
    engine::log::Debug("UpdateState toggleStateName" + toggleStateName + "state" +
                       std::to_string(state));
    Toggle();
}

void ToggleState::Updateslider() {
    UpdateState();
}

void ToggleState::SetBtnStateOn() {
    // Toggle reads 0 as "show on" and leaves 1, so the next click stores off.
    state = 0;
    Toggle();
}

void ToggleState::SetBtnStateOff() {
    state = 1;
    Toggle();
}

}  // namespace game
