#pragma once
// A collider's shape placed in world space, as the overlap tests see it. Every shape is one of
// two kinds: a "round" shape (the points within `radius` of the segment p0-p1: a sphere when the
// two ends coincide, a capsule otherwise) or an oriented box.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
    enum class Kind : uint8_t { Round, Box };

    Kind kind = Kind::Round;
    /// Round: the core segment (p0 == p1 for a sphere) and the radius around it.
    glm::vec3 p0{0.f};
    glm::vec3 p1{0.f};
    float radius = 0.f;
    /// Box: centre, orthonormal axes in world space and the half size along each of them.
    glm::vec3 center{0.f};
    glm::vec3 axis[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    glm::vec3 halfExtents{0.f};

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::vec3 (&axes)[3],
                          const glm::vec3& halfExtents);

    /// The smallest world-axis-aligned box around the shape.
    Bounds bounds() const;
};

/// True when the two shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Squared distance between the segments p0-q0 and p1-q1 (either may be a single point).
float SegmentSegmentDistanceSq(const glm::vec3& p0, const glm::vec3& q0, const glm::vec3& p1,
                               const glm::vec3& q1);
/// Squared distance from the segment a-b (possibly a point) to the solid box; 0 when they meet.
float SegmentBoxDistanceSq(const glm::vec3& a, const glm::vec3& b, const WorldShape& box);

}  // namespace engine
