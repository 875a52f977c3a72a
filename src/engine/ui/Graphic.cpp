/*
 * Combines a graphic's own settings with the masks and canvas groups that apply to its object, to
 * decide its drawn alpha and whether a pointer hits it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const {
    // The generation moves on whenever a RectTransform is constructed or destroyed, so a cached
    // pointer, even a null one, is not kept past such a change. It starts at 1 and rectGeneration_
    // at 0, so the first call looks the component up.
    if (rectGeneration_ != RectTransform::generation() || (rect_ && rect_->destroyRequested())) {
        rect_ = GetComponent<RectTransform>();
        rectGeneration_ = RectTransform::generation();
    }
    return rect_;
}

void Graphic::OnEnable() {
    Canvas::DrawOrderChanged();
}

void Graphic::OnDisable() {
    Canvas::DrawOrderChanged();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
    Color c = color_;
    c.a *= CanvasGroup::Resolve(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(glm::vec2 pixel) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(pixel)) return false;
    if (!RectMask2D::PassesMasks(gameObject(), pixel)) return false;
    return CanvasGroup::Resolve(gameObject()).blocksRaycasts;
}

}  // namespace engine
