/*
 * Sums the children's widths to size the group, then places the children one after another from
 * the left padding.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

float HorizontalLayoutGroup::PreferredWidth(const RectTransform& self) const {
    float total = paddingLeft + paddingRight;
    int n = 0;
    ForEachChild(self, [&](RectTransform& child) {
        total += child.sizeDelta().x;
        ++n;
    });
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    return total;
}

void HorizontalLayoutGroup::FitSelf(RectTransform& self, glm::vec2 size) const {
    (void)size;
    // Horizontally stretched anchors make the size delta an offset from the parent's width, so the
    // group is left alone.
    if (!fitContentWidth || self.anchorMin().x != self.anchorMax().x) return;
    float w = PreferredWidth(self);
    // Writing an unchanged width would mark the rectangle dirty for nothing.
    if (self.sizeDelta().x != w) self.SetSizeDelta({w, self.sizeDelta().y});
}

void HorizontalLayoutGroup::ArrangeChildren(RectTransform& self, glm::vec2 size) const {
    (void)size;
    float offset = paddingLeft;
    ForEachChild(self, [&](RectTransform& child) {
        const float w = child.sizeDelta().x;
        const glm::vec2 pivot = child.pivot();
        glm::vec2 aMin = child.anchorMin(), aMax = child.anchorMax();
        glm::vec2 delta = child.sizeDelta();
        // The stored y is kept when the group does not control the height.
        glm::vec2 pos{0.f, StoredPosition(child).y};
        if (controlChildHeight) {
            aMin.y = 0.f;
            aMax.y = 1.f;
            delta.y = -(paddingTop + paddingBottom);
            // The pivot term cancels the shift that the smaller height causes, so the child's
            // bottom edge lands at paddingBottom for any pivot. With top 10, bottom 20 and pivot
            // 0.5, delta.y is -30 and pos.y is 5.
            pos.y = paddingBottom - (paddingTop + paddingBottom) * pivot.y;
        }
        // Equal x anchors make sizeDelta.x the child's actual width, which the offset below relies
        // on.
        aMin.x = aMax.x = 0.f;
        pos.x = offset + pivot.x * w;
        Place(child, aMin, aMax, delta, pos);
        offset += w + spacing;
    });
}

}  // namespace engine
