#pragma once
// A camera placement that the CameraBrain on the real camera applies while it is the live one:
// the enabled virtual camera with the highest priority (ties: the one enabled last).
//
// Placement, worked out each frame it is live:
//   position: follow's position + followOffset (in the space offsetSpace names), or this
//             object's own position without a follow target; eased towards with
//             positionDamping (seconds, 0 = snap);
//   aim:      towards lookAt's position (world up), or this object's own rotation without a
//             lookAt target; eased with rotationDamping;
//   then the lens's Dutch roll about the view axis, then the CameraNoise on the same object.
// The virtual camera does not move its own transform. Damping starts afresh (a snap) whenever
// the camera becomes live again.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/CameraState.h"
#include "engine/fx/LensSettings.h"

namespace engine {

class CameraNoise;

class VirtualCamera : public Behaviour {
public:
    enum class OffsetSpace {
        /// The offset is in world axes.
        World,
        /// The offset turns with the follow target's full rotation.
        Target,
        /// The offset turns with the follow target's heading only (its yaw about world up).
        TargetYaw,
    };

    Ref<Transform> follow;
    Ref<Transform> lookAt;
    glm::vec3 followOffset{0.f};
    OffsetSpace offsetSpace = OffsetSpace::TargetYaw;
    float positionDamping = 0.f;
    float rotationDamping = 0.f;
    LensSettings lens;
    int priority = 10;

    /// The noise component on the same object, or nullptr.
    CameraNoise* noise() const;
    /// True while a brain applies this camera.
    bool IsLive() const;
    /// Increases each time a virtual camera is enabled; the larger of two equal priorities wins.
    uint64_t activationSerial() const { return activation_; }

    /// This frame's placement, worked out at the first call of the frame with `deltaTime` for
    /// damping and noise; later calls in the same frame return the same state.
    const CameraState& UpdateState(float deltaTime);
    /// The placement last worked out.
    const CameraState& state() const { return state_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraState state_;
    glm::vec3 dampedPosition_{0.f};
    glm::quat dampedRotation_{1.f, 0.f, 0.f, 0.f};
    int stateFrame_ = -1;
    uint64_t activation_ = 0;
};

}  // namespace engine
