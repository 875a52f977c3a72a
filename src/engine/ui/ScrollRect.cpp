/*
 * Scrolls a content rectangle inside a view rectangle and reports where it stands. Reads and moves
 * both start from Bounds, which measures the two rectangles afresh in the view's local space, so
 * no scroll position is stored and content moved by other code is picked up at once. MoveTo shifts
 * the content without an event; SetNormalized and OnDrag call it and notify listeners once after a
 * real move.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Mathf.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

// The outputs are complete only when this returns true; a failure can leave some of them
// unwritten. The box is built from all four corners because content rotated relative to the view
// has no fixed minimum corner.
bool ScrollRect::Bounds(glm::vec2& contentMin, glm::vec2& contentSize, glm::vec2& viewMin,
                        glm::vec2& viewSize) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    Rect viewRect = v->rect();
    viewMin = viewRect.min();
    viewSize = viewRect.size();
    glm::vec2 lo{0.f}, hi{0.f};
    bool first = true;
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        glm::vec2 local;
        if (!v->ScreenPointToLocal(glm::vec2(corner), local)) return false;
        lo = first ? local : glm::min(lo, local);
        hi = first ? local : glm::max(hi, local);
        first = false;
    }
    contentMin = lo;
    contentSize = hi - lo;
    return true;
}

float ScrollRect::Normalized(int axis) const {
    glm::vec2 cMin, cSize, vMin, vSize;
    float none = axis == 1 ? 1.f : 0.f;
    if (!Bounds(cMin, cSize, vMin, vSize)) return none;
    float hidden = cSize[axis] - vSize[axis];
    if (hidden <= 0.f) return none;
    // With a content height of 300, a view height of 100, cMin at -150 and vMin at -50, hidden is
    // 200 and the result is (-50 + 150) / 200 = 0.5. It isn't clamped, so content placed past an
    // edge by other code reads below 0 or above 1.
    return (vMin[axis] - cMin[axis]) / hidden;
}

bool ScrollRect::MoveTo(int axis, float v) {
    glm::vec2 cMin, cSize, vMin, vSize;
    if (!Bounds(cMin, cSize, vMin, vSize)) return false;
    float hidden = cSize[axis] - vSize[axis];
    if (hidden <= 0.f) return false;
    // Inverse of Normalized: with vMin -50 and hidden 200, v = 1 puts the content's minimum at
    // -250, which lines its top up with the view's top.
    float target = vMin[axis] - hidden * Mathf::Clamp01(v);
    float delta = target - cMin[axis];
    if (delta == 0.f) return false;
    RectTransform* vt = view();
    // Subtracting the transformed origin below cancels the view's translation and leaves its
    // rotation and scale: under a scale of 2, a local step of 10 becomes 20 in world space.
    glm::vec3 step{0.f};
    step[axis] = delta;
    // The move is measured in the viewport's space; carry it into world space for the content.
    glm::vec3 worldDelta =
        vt->transform().TransformPoint(step) - vt->transform().TransformPoint(glm::vec3(0.f));
    content->SetPosition(content->position() + worldDelta);
    return true;
}

void ScrollRect::SetNormalized(int axis, float v) {
    // The position is read back after the move, so listeners get the clamped value rather than the
    // v passed in.
    if (MoveTo(axis, v)) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
glm::vec2 ScrollRect::normalizedPosition() const {
    return {Normalized(0), Normalized(1)};
}

int ScrollRect::rowCount() const {
    if (!content) return 0;
    int n = 0;
    for (Transform* child : content->transform().children()) {
        GameObject& go = child->gameObject();
        // Uses activeSelf, not activeInHierarchy, so the rows of a hidden list still count.
        if (go.activeSelf() && !go.destroyRequested() && go.GetComponent<RectTransform>()) ++n;
    }
    return n;
}

// Nothing to remember here: OnDrag works from each event's own delta.
void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    (void)data;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    RectTransform* v = view();
    if (!v || !content) return;
    glm::vec2 now, before;
    if (!v->ScreenPointToLocal(data.position, now) ||
        !v->ScreenPointToLocal(data.position - data.delta, before))
        return;
    glm::vec2 moved = now - before;
    glm::vec2 cMin, cSize, vMin, vSize;
    if (!Bounds(cMin, cSize, vMin, vSize)) return;
    // MoveTo stands left of the || below so that it still runs for the second axis after the first
    // has moved.
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Sizes measured before the loop stay valid for the second axis, since a move only
        // translates the content.
        float hidden = cSize[axis] - vSize[axis];
        if (hidden <= 0.f || moved[axis] == 0.f) continue;
        // Content follows the finger: moving it by d shifts the position by -d / hidden.
        changed = MoveTo(axis, Normalized(axis) - moved[axis] / hidden) || changed;
    }
    if (changed) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
