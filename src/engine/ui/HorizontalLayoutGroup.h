#pragma once
// Lines up the active children of its object from left to right, in sibling order (a row of
// heart icons): each child keeps its own width (its size delta's x), is pinned to the left, and
// by default stretches over the group's height less the padding. By default the group's own
// width follows its children.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    /// Children span the group's height less the top and bottom padding.
    bool controlChildHeight = true;
    /// The group's width becomes padding + children + spacing (when its anchors do not stretch
    /// it horizontally).
    bool fitContentWidth = true;

    float PreferredWidth(const RectTransform& self) const;

    void FitSelf(RectTransform& self, glm::vec2 size) const override;
    void ArrangeChildren(RectTransform& self, glm::vec2 size) const override;
};

}  // namespace engine
