#pragma once
// A second on/off switch of the settings store. `state` is the value the next UpdateState
// stores: 1 while the widget shows on, 0 while it shows off, so a click stores the opposite of
// what is shown and then shows it. A stored 0 (or no value) shows on, anything else off.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ToggleState : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> toggleOn;
    engine::Ref<engine::GameObject> toggleOff;
    int32_t state = 0;
    /// Settings key of the switch.
    std::string toggleStateName;
    bool isOn = false;

    /// Takes the key and shows what is stored under it.
    void CheckState(const std::string& stateName);
    /// Shows on when `state` is 0 and off otherwise, and sets `state` to what a click stores.
    void Toggle();
    /// Stores `state` under the key, then shows the stored switch.
    void UpdateState();
    /// The same as UpdateState.
    void Updateslider();
    /// Show on / off without storing.
    void SetBtnStateOn();
    void SetBtnStateOff();
};

}  // namespace game
