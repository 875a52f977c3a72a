#pragma once
// An axis-aligned box in world space, given by its centre and half sizes (the extents).

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.f};
    /// Half the size along each world axis; never negative.
    glm::vec3 extents{0.f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }

    /// Points on the surface count as inside.
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    /// Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& other) const {
        const glm::vec3 d = glm::abs(other.center - center);
        const glm::vec3 r = extents + other.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
};

}  // namespace engine
