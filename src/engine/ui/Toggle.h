#pragma once
// An on/off switch. A tap flips it; every change of isOn (a tap or SetIsOn) runs the
// value-changed listeners with the new state, SetIsOnWithoutNotify changes it silently. Its
// `graphic` (the check mark) is shown exactly while it is on.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    /// Changes the state; the listeners run when it actually changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    UiEvent<bool> onValueChanged;
    /// Enabled while on, disabled while off. May be empty.
    Ref<Graphic> graphic;

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace engine
