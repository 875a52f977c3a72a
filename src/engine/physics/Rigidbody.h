#pragma once
// A kinematic body: it marks its object (and the colliders on it and below it) as a moving
// participant in contacts. Nothing is simulated: the transform moves the body, and `velocity`
// and the flags are kept only for code that reads them.

#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// World units per second, as set by its owner; never integrated.
    glm::vec3 velocity{0.f};
    /// Degrees per second about each world axis, as set by its owner; never integrated.
    glm::vec3 angularVelocity{0.f};
    /// Stored only: every body here is moved by its transform.
    bool isKinematic = true;
    /// Stored only: there is no gravity.
    bool useGravity = false;

    /// The object's world position and rotation.
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Puts the object at a world position or rotation at once (there is no interpolation).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

private:
    friend class PhysicsWorld;
    size_t slot_ = SIZE_MAX;
};

}  // namespace engine
