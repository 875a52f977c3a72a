/*
 * Keeps the interactable flag and a count of held pointers for pressable widgets. A press counts
 * and selects the object only while IsInteractable holds.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    OnInteractableChanged();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    (void)data;
    if (!IsInteractable()) return;
    ++pressCount_;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    (void)data;
    // An up can arrive for a press that was refused or already cleared by OnDisable, so the count
    // must not drop below zero.
    if (pressCount_ > 0) --pressCount_;
}

void Selectable::OnDisable() {
    pressCount_ = 0;
}

}  // namespace engine
