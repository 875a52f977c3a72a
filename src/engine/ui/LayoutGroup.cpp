#include "engine/ui/LayoutGroup.h"

namespace engine {

void LayoutGroup::Place(RectTransform& child, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
    if (child.anchorMin() != anchorMin || child.anchorMax() != anchorMax)
        child.SetAnchors(anchorMin, anchorMax);
    if (child.sizeDelta() != sizeDelta) child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchoredPosition);
}

}  // namespace engine
