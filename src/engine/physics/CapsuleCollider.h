#pragma once
// A capsule along one local axis of the object: a cylinder of `radius` capped by two half
// spheres, `height` long from tip to tip. In world space the height is scaled by the object's
// scale along that axis and the radius by the larger of the other two; a height below twice the
// radius leaves a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    /// Centre in the object's local space.
    glm::vec3 center{0.f};
    /// Radius in local units; a negative radius counts as 0.
    float radius = 0.5f;
    /// Tip-to-tip length in local units.
    float height = 2.f;
    /// The local axis the capsule runs along.
    Axis direction = Axis::Y;

protected:
    WorldShape BuildWorldShape(const Placement& placement) const override;
    ShapeFields shapeFields() const override;
};

}  // namespace engine
