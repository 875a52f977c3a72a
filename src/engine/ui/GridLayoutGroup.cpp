/*
 * Computes how many columns fit, sizes the group's height to the resulting rows, and places each
 * child in its cell. Sizing and placing both take their column count from ColumnsFor.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (constraintCount > 0) return constraintCount;
    // Each column counts as cell plus gap, so one gap is added for the last column, which has
    // none. Width 320, cells 100, spacing 10, no padding: 330 / 110 gives 3.
    float usable = width - paddingLeft - paddingRight + spacing.x;
    float step = cellSize.x + spacing.x;
    if (!(step > 0.f)) return 1;
    // The small term keeps a rounding error from losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor(usable / step + 1e-4f)));
}

void GridLayoutGroup::FitSelf(RectTransform& self, glm::vec2 size) const {
    // With vertically stretched anchors the height follows the parent.
    if (!fitContentHeight || self.anchorMin().y != self.anchorMax().y) return;
    int n = 0;
    ForEachChild(self, [&](RectTransform&) { ++n; });
    int columns = ColumnsFor(size.x);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
    int rows = (n + columns - 1) / columns;
    float h =
        paddingTop + paddingBottom + rows * cellSize.y + (rows > 1 ? (rows - 1) * spacing.y : 0.f);
    if (self.sizeDelta().y != h) self.SetSizeDelta({self.sizeDelta().x, h});
}

void GridLayoutGroup::ArrangeChildren(RectTransform& self, glm::vec2 size) const {
    int columns = ColumnsFor(size.x);
    int i = 0;
    ForEachChild(self, [&](RectTransform& child) {
        int col = i % columns, row = i / columns;
        glm::vec2 pivot = child.pivot();
        float left = paddingLeft + col * (cellSize.x + spacing.x);
        float top = paddingTop + row * (cellSize.y + spacing.y);
        // Positions run from the group's top left corner to the child's pivot, with y negative
        // downwards. For a top of 110, a cell 100 high and pivot 0.5, y is -160.
        Place(child, {0.f, 1.f}, {0.f, 1.f}, cellSize,
              {left + pivot.x * cellSize.x, -top - (1.f - pivot.y) * cellSize.y});
        ++i;
    });
}

}  // namespace engine
