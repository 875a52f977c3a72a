#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::BuildWorldShape(const Placement& placement) const {
    const Frame& f = FrameOf(placement);
    return WorldShape::Box(placement.Apply(center), f.orthonormal, glm::abs(size) * 0.5f * f.scale);
}

void BoxCollider::MoveWorldShape(const Placement& placement, WorldShape& shape) const {
    // The axes and half sizes come from the linear part alone.
    shape.center = placement.Apply(center);
}

Collider::ShapeFields BoxCollider::shapeFields() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0.f, 0.f};
}

}  // namespace engine
