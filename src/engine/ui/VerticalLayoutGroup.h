#pragma once
// Stacks the active children of its object from the top down, in sibling order, as the rows of a
// list: each row keeps its own height (its size delta's y), is pinned to the top, and by default
// stretches across the group's width less the padding. By default the group's own height follows
// its rows, so a scroll list's content grows with what it holds.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    /// Rows span the group's width less the left and right padding.
    bool controlChildWidth = true;
    /// The group's height becomes padding + rows + spacing (when its anchors do not stretch it
    /// vertically).
    bool fitContentHeight = true;

    /// The height the rows need, padding included.
    float PreferredHeight(const RectTransform& self) const;

    void FitSelf(RectTransform& self, glm::vec2 size) const override;
    void ArrangeChildren(RectTransform& self, glm::vec2 size) const override;
};

}  // namespace engine
