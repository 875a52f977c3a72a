#pragma once
// Places the active children of its object in a grid of equal cells, row by row from the top
// left (a picker of avatar slots). With constraintCount 0 as many columns fit as the group's
// width allows (at least one). By default the group's own height follows its rows.

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f, 0.f};
    /// Fixed number of columns; 0 = as many as fit.
    int constraintCount = 0;
    bool fitContentHeight = true;

    /// Columns for a group `width` wide.
    int ColumnsFor(float width) const;

    void FitSelf(RectTransform& self, glm::vec2 size) const override;
    void ArrangeChildren(RectTransform& self, glm::vec2 size) const override;
};

}  // namespace engine
