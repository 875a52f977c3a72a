/*
 * Maps a clamped value to anchors on the fill and handle, and maps pointer positions back to a
 * value. Every value change ends in Set, which clamps, stores, redraws and then notifies, in that
 * order. UpdateVisuals and SetFromPointer must treat direction_ alike, or the handle would not
 * follow the finger.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Mathf.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (min_ == v) return;
    min_ = v;
    Set(value_, true);
    // Needed even when Set returns early: value 5 in 0..10 stays 5 when the maximum becomes 20,
    // but its place drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (max_ == v) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted because min_ may be above max_.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) c = static_cast<float>(Mathf::RoundToInt(c));
    return c;
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Also ends the recursion when a listener sets the same value again.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the division in the interpolation is avoided.
    if (Mathf::Approximately(min_, max_)) return 0.f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    // With whole numbers, t = 0.37 over 0..10 gives 3.7, which Set rounds to 4.
    SetValue(Mathf::Lerp(min_, max_, t));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis =
        (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    // Only the anchors along the slider's axis change. RightToLeft at n = 0.25 spans 0.75 to 1.
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
        if (reversed) {
            aMin[axis] = 1.f - n;
            aMax[axis] = 1.f;
        } else {
            aMin[axis] = 0.f;
            aMax[axis] = n;
        }
        fill->SetAnchors(aMin, aMax);
    }
    if (Image* image = fillImage.get()) image->SetFillAmount(n);
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
        aMin[axis] = aMax[axis] = reversed ? 1.f - n : n;
        handle->SetAnchors(aMin, aMax);
    }
}

void Slider::SetFromPointer(glm::vec2 pixel) {
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle puts the handle under it.
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocal(pixel, local)) return;
    Rect r = area->rect();
    int axis =
        (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    float extent = axis == 0 ? r.width : r.height;
    // Written as a negation so that NaN is rejected along with zero and negative extents.
    if (!(extent > 0.f)) return;
    float t = ((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / extent;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.f - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base call selects the object first, so value listeners already see it as selected.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
    // Assigning fillRect or handleRect redraws nothing by itself; enabling brings them in line
    // with the value.
    UpdateVisuals();
}

}  // namespace engine
