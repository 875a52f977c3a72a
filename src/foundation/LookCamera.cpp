#include "foundation/LookCamera.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Mathf.h"

namespace game {

void LookCamera::Start() {
    // Bodies here are moved only by their transforms, so holding the body's rotation still
    // amounts to clearing any spin its owner gave it.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->angularVelocity = glm::vec3(0.f);
}

void LookCamera::Update() {
    if (engine::Input::GetMouseButton(1)) {
        const float yaw = transform().localEulerAngles().y +
                          engine::Input::GetAxis("Mouse X") * mouseSensitivityX;
        rotY += engine::Input::GetAxis("Mouse Y") * mouseSensitivityY;
        rotY = engine::Mathf::Clamp(rotY, -kMaxPitch, kMaxPitch);
        transform().SetLocalEulerAngles(glm::vec3(-rotY, yaw, 0.f));
    }
    if (engine::Input::GetKey(engine::KeyCode::U))
        transform().SetLocalPosition(glm::vec3(0.f, 3500.f, 0.f));
}

}  // namespace game
