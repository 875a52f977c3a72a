/*
 * Ties a body's lifetime to the physics world's registry and passes its pose calls straight to the
 * transform, with no state in between.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() {
    App::Current().Service<PhysicsWorld>().Register(*this);
}

Rigidbody::~Rigidbody() {
    // A body can outlive the app or its physics world; then there is nothing to leave.
    if (!App::Exists()) return;
    if (auto* world = App::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}
glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::MovePosition(const glm::vec3& p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const glm::quat& q) {
    transform().SetRotation(q);
}

}  // namespace engine
