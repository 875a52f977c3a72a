#pragma once
// A scroll list: a `content` rectangle (usually with a VerticalLayoutGroup, whose children are
// the rows) moved inside a `viewport` (the ScrollRect's own rectangle when unset). Dragging a
// pointer that went down anywhere on the list, rows and their buttons included, scrolls the
// content with the finger, clamped so the content never leaves a gap; a drag that scrolls
// cancels the press on the row's button. Put a RectMask2D on the viewport so that rows outside it
// are neither drawn nor hit, and a raycast-target Image on it so that drags between rows land.
//
// Normalized positions run from 0 to 1: vertical 1 = top of the content in view, 0 = bottom;
// horizontal 0 = left edge, 1 = right edge. With nothing hidden along an axis the position reads
// 1 (vertical) or 0 (horizontal) and setting it does nothing.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public DragHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; empty means this object's own RectTransform.
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    /// (horizontal, vertical).
    glm::vec2 normalizedPosition() const;

    /// Runs with the normalized position whenever scrolling changes it.
    UiEvent<glm::vec2> onValueChanged;

    /// The active children of the content that have a RectTransform.
    int rowCount() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    RectTransform* view() const;
    /// Content bounds and view bounds in the viewport's local space; false without content.
    bool Bounds(glm::vec2& contentMin, glm::vec2& contentSize, glm::vec2& viewMin,
                glm::vec2& viewSize) const;
    float Normalized(int axis) const;
    /// Moves the content so the axis's normalized position becomes `v` (clamped); no event.
    bool MoveTo(int axis, float v);
    void SetNormalized(int axis, float v);
};

}  // namespace engine
