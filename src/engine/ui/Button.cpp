/*
 * Pointer clicks and direct Press calls pass the same interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
    (void)data;
    Press();
}

}  // namespace engine
