#pragma once
// A box in the object's local frame: it turns with the object and its size is scaled per axis
// by the object's world scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Centre in the object's local space.
    glm::vec3 center{0.f};
    /// Full size along the local axes, in local units; negative components count as their size.
    glm::vec3 size{1.f};

protected:
    WorldShape BuildWorldShape(const Placement& placement) const override;
    void MoveWorldShape(const Placement& placement, WorldShape& shape) const override;
    ShapeFields shapeFields() const override;
};

}  // namespace engine
