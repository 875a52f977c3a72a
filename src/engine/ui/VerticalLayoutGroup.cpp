/*
 * Computes a column's height and places its rows from the top edge down. Both passes take a row's
 * height from its size delta, so the fitted height matches the space the placed rows use.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

float VerticalLayoutGroup::PreferredHeight(const RectTransform& self) const {
    float total = paddingTop + paddingBottom;
    int rows = 0;
    ForEachChild(self, [&](RectTransform& row) {
        total += row.sizeDelta().y;
        ++rows;
    });
    // Gaps lie only between rows: paddings of 10 and 10, rows of 40 and 60 and spacing 5 give 125.
    if (rows > 1) total += spacing * static_cast<float>(rows - 1);
    return total;
}

void VerticalLayoutGroup::FitSelf(RectTransform& self, glm::vec2 size) const {
    (void)size;
    // Under vertically stretched anchors the size delta is an offset from the parent's height, not
    // a height.
    if (!fitContentHeight || self.anchorMin().y != self.anchorMax().y) return;
    float h = PreferredHeight(self);
    if (self.sizeDelta().y != h) self.SetSizeDelta({self.sizeDelta().x, h});
}

void VerticalLayoutGroup::ArrangeChildren(RectTransform& self, glm::vec2 size) const {
    (void)size;
    float offset = paddingTop;
    ForEachChild(self, [&](RectTransform& row) {
        const float h = row.sizeDelta().y;
        const glm::vec2 pivot = row.pivot();
        glm::vec2 aMin = row.anchorMin(), aMax = row.anchorMax();
        glm::vec2 delta = row.sizeDelta();
        glm::vec2 pos{StoredPosition(row).x, 0.f};
        if (controlChildWidth) {
            aMin.x = 0.f;
            aMax.x = 1.f;
            delta.x = -(paddingLeft + paddingRight);
            pos.x = paddingLeft - (paddingLeft + paddingRight) * pivot.x;
        }
        aMin.y = aMax.y = 1.f;
        // Position is measured to the pivot: offset 10, height 40 and pivot 0.5 give -30.
        pos.y = -offset - (1.f - pivot.y) * h;
        Place(row, aMin, aMax, delta, pos);
        offset += h + spacing;
    });
}

}  // namespace engine
