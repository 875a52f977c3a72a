#pragma once
// Base of the components that place the children of their object automatically (rows of a list,
// a row of heart icons, a grid of avatar slots). The layout of the group's own RectTransform
// calls FitSelf, which may size the group to its children, and then ArrangeChildren, which sets
// the children's anchors, size and position; so children under a group are placed by it, not by
// their own anchored position. Inactive children take no place.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutGroup : public Behaviour {
public:
    float paddingLeft = 0.f;
    float paddingRight = 0.f;
    float paddingTop = 0.f;
    float paddingBottom = 0.f;

    /// May change the group's size delta to fit its children; `size` is its current size.
    virtual void FitSelf(RectTransform& self, glm::vec2 size) const = 0;
    /// Places the children inside the group's rectangle of `size`.
    virtual void ArrangeChildren(RectTransform& self, glm::vec2 size) const = 0;

protected:
    /// Calls fn(child) for each active child with a RectTransform, in sibling order.
    template <class Fn>
    static void ForEachChild(const RectTransform& self, Fn fn) {
        const auto& children = self.transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            const GameObject& go = children[i]->gameObject();
            if (!go.activeSelf() || go.destroyRequested()) continue;
            if (RectTransform* rt = self.ChildRect(i, *children[i])) fn(*rt);
        }
    }
    /// Places a child: only the values that differ are written, so that the child is not laid
    /// out again when nothing moved.
    static void Place(RectTransform& child, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 sizeDelta, glm::vec2 anchoredPosition);
    /// The child's anchored position as stored, without laying it out (which would re-enter
    /// the group's own layout).
    static glm::vec2 StoredPosition(const RectTransform& child) { return child.anchoredPosition_; }
};

}  // namespace engine
