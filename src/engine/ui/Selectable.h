#pragma once
// Base of the widgets a player presses and selects: buttons, toggles, sliders, input fields.
// A press on a selectable selects its object in the EventSystem (when it is interactable) before
// anything else happens, so handlers that ask which object was just pressed get the right answer.
//
// A non-interactable selectable still catches pointers that hit its graphics (they do not fall
// through to what lies below); it just does nothing with them.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour {
public:
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable flag set, active and enabled, and every enclosing CanvasGroup interactable.
    bool IsInteractable() const;

    /// The graphic that shows the widget's state; the renderer tints it while the widget is not
    /// interactable. May be empty.
    Ref<Graphic> targetGraphic;
    /// Sprite swap: when the target graphic is an Image, the renderer draws it with these
    /// sprites (names in the sprite library) while the widget is pressed or not interactable.
    /// Empty: the target's own sprite, darkened or dimmed.
    std::string pressedSprite;
    std::string disabledSprite;

    RectTransform* rectTransform() const;
    /// True while a pointer that went down on this widget is still down.
    bool isPressed() const { return pressCount_ > 0; }

    // ---- Called by the EventSystem.
    /// Base: selects this object when interactable.
    virtual void OnPointerDown(const PointerEventData& data);
    virtual void OnPointerUp(const PointerEventData& data);
    /// Pointer went down and came up on this widget.
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    Selectable() = default;
    void OnDisable() override;
    /// Called when the interactable flag changes.
    virtual void OnInteractableChanged() {}

private:
    bool interactable_ = true;
    int pressCount_ = 0;
};

}  // namespace engine
