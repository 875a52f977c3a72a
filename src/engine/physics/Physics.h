#pragma once
// Scene queries of the running app's physics world.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;

class Physics {
public:
    /// Colliders whose shapes overlap the sphere (touching counts): enabled colliders on active
    /// objects, triggers included, with or without a body, in creation order. Reads every
    /// transform as it is at the call. A negative radius is refused (logged) and finds nothing.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
    /// The same into `results` (cleared first), without allocating once it has the capacity;
    /// returns the number found.
    static size_t OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                        std::vector<Collider*>& results);
};

}  // namespace engine
