#include "engine/ui/SafeArea.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Mathf.h"

namespace engine {

void SafeArea::Drive(RectTransform& rect) const {
    if (Screen::width <= 0 || Screen::height <= 0) return;
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    const Screen::Rect& a = Screen::safeArea;
    glm::vec2 min{Mathf::Clamp01(a.x / w), Mathf::Clamp01(a.y / h)};
    glm::vec2 max{Mathf::Clamp01((a.x + a.width) / w), Mathf::Clamp01((a.y + a.height) / h)};
    // Only touch the panel when something changed, so its own layout bookkeeping stays quiet.
    if (rect.anchorMin() != min || rect.anchorMax() != max) rect.SetAnchors(min, max);
    if (rect.sizeDelta() != glm::vec2(0.f)) rect.SetSizeDelta({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, 0.f});
}

}  // namespace engine
