#pragma once
// A value between minValue and maxValue, shown as a bar. The value is clamped into the range on
// every set (and rounded to a whole number with wholeNumbers); each actual change, whether from
// the player's drag or from code, runs the value-changed listeners with the new value, while
// SetValueWithoutNotify changes it silently. Changing the range or wholeNumbers re-clamps the
// value (which notifies when that changes it).
//
// Display: `fillRect` is stretched from the bar's start to the value, `handleRect` sits at the
// value, both through their anchors, along `direction`. `fillImage`, when set, is instead a Filled
// image whose fillAmount follows the value (so rounded bar art is cut, not squashed). A press or drag on the slider sets the
// value from the pointer's place along the handle's parent rectangle (else the fill's parent,
// else the slider's own rectangle).

#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value's place in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Ref<Image> fillImage;

    /// Repositions the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void SetFromPointer(glm::vec2 pixel);

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
