#pragma once
// What a behaviour learns in OnCollisionEnter: the other side of a contact between two solid
// colliders.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's own object (not its body's, when the body sits on an ancestor).
    GameObject* gameObject = nullptr;
    /// The other collider's body, or nullptr when it has none.
    Rigidbody* rigidbody = nullptr;
    /// The other collider's transform.
    Transform* transform = nullptr;
    /// The other body's velocity minus this side's (a side without a body counts as still).
    glm::vec3 relativeVelocity{0.f};
};

}  // namespace engine
