#pragma once
// Base of everything a canvas draws (images, labels). A graphic has a colour (its alpha is its
// transparency) and may be a raycast target: a target is what pointers hit, so it both receives
// presses for the widget it belongs to and covers whatever lies below it. A fully transparent
// target still covers; switch raycastTarget off, or use a CanvasGroup that does not block
// raycasts, for decoration that must let touches through.
//
// A graphic needs a RectTransform on its object (create UI objects with RectTransform::Create);
// without one it has no rectangle and is never hit.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Replaces only the alpha of the colour.
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    /// The RectTransform on this object, or nullptr.
    RectTransform* rectTransform() const;
    /// The nearest Canvas on this object or above it, or nullptr.
    Canvas* canvas() const;

    /// The colour as drawn: alpha multiplied by the enclosing canvas groups' alpha.
    Color DrawColor() const;

    /// Whether a pointer at `pixel` hits this graphic: a raycast target, active and enabled,
    /// the point inside its rectangle and inside every RectMask2D above it, and no enclosing
    /// canvas group that lets raycasts through. (Draw order decides which of several hits wins;
    /// see EventSystem.)
    bool Raycast(glm::vec2 pixel) const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget_(raycastTargetByDefault) {}

    /// The canvases keep their draw order until a graphic is enabled or disabled: a subclass
    /// that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white;
    bool raycastTarget_;
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectGeneration_ = 0;
};

}  // namespace engine
