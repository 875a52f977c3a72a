#include "engine/ui/LayoutGroup.h"

namespace engine {

void LayoutGroup::Place(RectTransform& child, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
    if (child.anchorMin() != anchorMin || child.anchorMax() != anchorMax)
        child.SetAnchors(anchorMin, anchorMax);
    if (child.sizeDelta() != sizeDelta) child.SetSizeDelta(sizeDelta);
    // Setting the position also makes it win over a direct move of the child's Transform; with
    // the same position and no such move, setting it would change nothing.
    const bool movedDirectly =
        !child.written_ || child.transform().changeStamp() != child.stampAfter_;
    if (child.anchoredPosition_ != anchoredPosition || movedDirectly)
        child.SetAnchoredPosition(anchoredPosition);
}

}  // namespace engine
