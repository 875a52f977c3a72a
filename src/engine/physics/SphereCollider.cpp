#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::BuildWorldShape(const Placement& placement) const {
    const glm::mat3& m = placement.linear;
    const float scaleSq =
        std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])});
    return WorldShape::Sphere(placement.Apply(center), std::max(0.f, radius) * std::sqrt(scaleSq));
}

void SphereCollider::MoveWorldShape(const Placement& placement, WorldShape& shape) const {
    // The radius comes from the linear part alone; the rest as WorldShape::Sphere puts it.
    shape = WorldShape::Sphere(placement.Apply(center), shape.radius);
}

Collider::ShapeFields SphereCollider::shapeFields() const {
    return {center.x, center.y, center.z, radius, 0.f, 0.f, 0.f, 0.f};
}

}  // namespace engine
