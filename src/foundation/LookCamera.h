#pragma once
// A free-look camera for inspecting a scene with the mouse: while the right button is held the
// pointer turns it (yaw about y, pitch about x, pitch kept within +-89.5 degrees); while U is
// held it jumps to an overview point 3500 units above its parent's origin.

#include "engine/core/Component.h"

namespace game {

class LookCamera : public engine::Behaviour {
public:
    /// Declared for a fly mode; nothing reads them.
    float speedNormal = 10.f;
    float speedFast = 50.f;
    /// Degrees of yaw per unit of horizontal pointer motion (axis "Mouse X").
    float mouseSensitivityX = 5.f;
    /// Degrees of pitch per unit of vertical pointer motion (axis "Mouse Y").
    float mouseSensitivityY = 5.f;
    /// Accumulated pitch in degrees, kept within -89.5 .. 89.5.
    float rotY = 0.f;

    static constexpr float kMaxPitch = 89.5f;

    void Start() override;
    void Update() override;
};

}  // namespace game
