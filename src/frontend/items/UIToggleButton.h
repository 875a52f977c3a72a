#pragma once
// An on/off button with an "on" look and an "off" look, stored in the settings store under
// `toggleKey` with the switch convention of the store: 0 (or no value) is on, 1 is off. The
// settings screen also uses these as the highlight of its tab buttons, without a key.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class UIToggleButton : public engine::Behaviour {
public:
    /// Shown while on; may be absent.
    engine::Ref<engine::GameObject> toggleOnVisual;
    /// Shown while off; may be absent.
    engine::Ref<engine::GameObject> toggleOffVisual;
    /// The current state; false until set.
    bool IsOn = false;
    /// Settings key of the state; empty means the state is not stored.
    std::string toggleKey;

    /// Takes `key` and shows the state stored under it (no value shows on).
    void Initialize(const std::string& key);
    /// Shows `on`; with `save` and a key, stores 0 for on and 1 for off.
    void SetState(bool on, bool save);
    /// Flips the state and stores it.
    void Toggle();
    /// Change only the look.
    void SetOn();
    void SetOff();
};

}  // namespace game
