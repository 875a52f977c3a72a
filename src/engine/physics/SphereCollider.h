#pragma once
// A sphere around a point of the object. Its radius is scaled by the largest absolute scale of
// the object's world frame.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// Centre in the object's local space.
    glm::vec3 center{0.f};
    /// Radius in local units; a negative radius counts as 0.
    float radius = 0.5f;

protected:
    WorldShape BuildWorldShape(const Placement& placement) const override;
    void MoveWorldShape(const Placement& placement, WorldShape& shape) const override;
    ShapeFields shapeFields() const override;
};

}  // namespace engine
