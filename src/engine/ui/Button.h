#pragma once
// A push button: a press and release on it while it is interactable runs its click listeners.
//
//   int id = btnClose.onClick.AddListener([this] { OnCloseClick(); });
//   btnClose.onClick.RemoveListener(id);

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// What a tap does: runs the click listeners when the button is active and interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
