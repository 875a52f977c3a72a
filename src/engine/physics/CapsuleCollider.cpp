/*
 * Turns the capsule's local fields into a world-space core segment and radius, and lists those
 * fields so that the base class notices a change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::BuildWorldShape(const Placement& placement) const {
    const Frame& f = FrameOf(placement);
    const int along = static_cast<int>(direction);
    const float sideScale = std::max(f.scale[(along + 1) % 3], f.scale[(along + 2) % 3]);
    const float worldRadius = std::max(0.f, radius) * sideScale;
    // At unit scale, height 2 and radius 0.5 give 1 - 0.5 = 0.5 each way; height 0.8 would give
    // -0.1 and is clamped to 0.
    const float halfCore = std::max(0.f, 0.5f * std::abs(height) * f.scale[along] - worldRadius);
    const glm::vec3 c = placement.Apply(center);
    const glm::vec3 axis = f.columns[along];
    return WorldShape::Capsule(c - axis * halfCore, c + axis * halfCore, worldRadius);
}

Collider::ShapeFields CapsuleCollider::shapeFields() const {
    return {center.x, center.y, center.z, radius, height,
            static_cast<float>(direction), 0.f, 0.f};
}

}  // namespace engine
