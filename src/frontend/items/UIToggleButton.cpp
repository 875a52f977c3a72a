/*
 * Sends every change of the button through SetState, which keeps the flag and both looks in step
 * and writes to the store only when asked.
 */
#include "frontend/items/UIToggleButton.h"

#include "foundation/Game.h"

namespace game {

void UIToggleButton::Initialize(const std::string& key) {
    toggleKey = key;
    // The value has just come from the store, so it is shown without being written back.
    SetState(Game::GetToggleStatus(key) == 0, false);
}

void UIToggleButton::SetState(bool on, bool save) {
    IsOn = on;
    if (engine::GameObject* look = toggleOnVisual.get()) look->SetActive(on);
    if (engine::GameObject* look = toggleOffVisual.get()) look->SetActive(!on);
    if (save && !toggleKey.empty()) Game::SetToggleStatus(toggleKey, on ? 0 : 1);
}

void UIToggleButton::Toggle() {
    SetState(!IsOn, true);
}

void UIToggleButton::SetOn() {
    SetState(true, false);
}

void UIToggleButton::SetOff() {
    SetState(false, false);
}

}  // namespace game
