#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::BuildWorldShape(const Placement& placement) const {
    const Frame f = DecomposeFrame(placement.linear);
    return WorldShape::Box(placement.Apply(center), f.orthonormal, glm::abs(size) * 0.5f * f.scale);
}

}  // namespace engine
