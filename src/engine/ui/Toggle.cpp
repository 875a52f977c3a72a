/*
 * Flips an on/off state on a click and, through Set, updates the check graphic before listeners
 * run.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        // Refreshes even without a change, since `graphic` may have been assigned or altered
        // meanwhile.
        UpdateGraphic();
        return;
    }
    isOn_ = on;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    (void)data;
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    UpdateGraphic();
}

}  // namespace engine
