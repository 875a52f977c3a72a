/*
 * Walks from an object up through its parents and applies each active mask that has a
 * RectTransform, the object's own included.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class Fn>
void ForEachMask(const GameObject& go, Fn fn) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject& owner = t->gameObject();
        auto* mask = owner.GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        if (auto* rt = owner.GetComponent<RectTransform>()) fn(*rt);
    }
}

}  // namespace

std::optional<Rect> RectMask2D::ClipRect(const GameObject& go) {
    std::optional<Rect> clip;
    ForEachMask(go, [&](const RectTransform& rt) {
        Rect r = rt.ScreenRect();
        // The first mask sets the clip and later ones narrow it. ScreenRect is an axis-aligned
        // box, so for a rotated mask this covers more than PassesMasks lets through.
        clip = clip ? clip->Intersect(r) : r;
    });
    return clip;
}

bool RectMask2D::PassesMasks(const GameObject& go, glm::vec2 pixel) {
    bool inside = true;
    ForEachMask(go,
                [&](const RectTransform& rt) { inside = inside && rt.ContainsScreenPoint(pixel); });
    return inside;
}

}  // namespace engine
