/*
 * Forwards both queries to the running app's PhysicsWorld, which clears the vector before filling
 * it, so the returned size counts this query alone and is 0 for a refused radius.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius) {
    std::vector<Collider*> results;
    PhysicsWorld::Current().OverlapSphere(center, radius, results);
    return results;
}

size_t Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                      std::vector<Collider*>& results) {
    PhysicsWorld::Current().OverlapSphere(center, radius, results);
    return results.size();
}

}  // namespace engine
