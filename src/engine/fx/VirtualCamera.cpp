/*
 * Turns a follow target, an aim target and a lens into one camera state per frame. UpdateState
 * first eases the position, then aims from that eased position, and finally lays roll and noise
 * over copies, so neither feeds back into the next frame's damping. The frame stamp serves both as
 * the cache key for repeated calls and as the test for whether damping may carry on. Enabling
 * registers the camera with the rig, and disabling removes it and clears the stamp.
 */
#include "engine/fx/VirtualCamera.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/fx/CameraNoise.h"
#include "engine/fx/CameraRig.h"

namespace engine {

namespace {

// The share of the remaining distance covered in `dt` by an exponential follow with time
// constant `damping`; 1 (a snap) for no damping.
float Follow(float damping, float dt) {
    // Written as a negated comparison so that a NaN damping also snaps.
    if (!(damping > 0.f)) return 1.f;
    if (!(dt > 0.f)) return 0.f;
    // With damping 0.5 and dt 0.5 this is 1 - 1/e, about 0.63. Two steps of 0.25 leave the same
    // remainder for a target at rest, so the easing does not depend on the frame rate.
    return 1.f - std::exp(-dt / damping);
}

glm::quat Yaw(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const float heading = std::atan2(f.x, f.z);
    return glm::angleAxis(heading, glm::vec3(0, 1, 0));
}

}  // namespace

CameraNoise* VirtualCamera::noise() const {
    return GetComponent<CameraNoise>();
}

bool VirtualCamera::IsLive() const {
    auto* rig = App::Current().FindService<CameraRig>();
    return rig && rig->IsLive(*this);
}

const CameraState& VirtualCamera::UpdateState(float dt) {
    if (stateFrame_ == Time::frameCount) return state_;
    // Damping carries on only from the frame directly before; after a gap the old damped values
    // are stale and are replaced by the new goal.
    const bool continuing = stateFrame_ == Time::frameCount - 1;
    stateFrame_ = Time::frameCount;

    glm::vec3 desired = transform().position();
    if (Transform* target = follow.get()) {
        glm::vec3 offset = followOffset;
        if (offsetSpace == OffsetSpace::Target)
            offset = target->rotation() * offset;
        else if (offsetSpace == OffsetSpace::TargetYaw)
            offset = Yaw(target->rotation()) * offset;
        desired = target->position() + offset;
    }
    dampedPosition_ =
        continuing ? dampedPosition_ + (desired - dampedPosition_) * Follow(positionDamping, dt)
                   : desired;

    glm::quat aim = transform().rotation();
    if (Transform* target = lookAt.get()) {
        glm::vec3 dir = target->position() - dampedPosition_;
        // With the target practically at the camera there is no direction to normalize, so the
        // object's own rotation stays the aim.
        if (glm::length(dir) > 1e-6f) {
            dir = glm::normalize(dir);
            // Looking almost straight up or down, world up is parallel to the view and cannot
            // define a sideways axis, so world Z stands in for it.
            const glm::vec3 up =
                std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            aim = glm::quatLookAtLH(dir, up);
        }
    }
    dampedRotation_ =
        continuing ? glm::slerp(dampedRotation_, aim, Follow(rotationDamping, dt)) : aim;

    glm::vec3 position = dampedPosition_;
    glm::quat rotation =
        dampedRotation_ * glm::angleAxis(glm::radians(lens.dutch), glm::vec3(0, 0, 1));
    if (CameraNoise* n = noise(); n && n->isActiveAndEnabled()) {
        n->Advance(dt);
        // The offset is turned by the rolled rotation before the noise rotation is added, so it
        // moves along the camera's own axes.
        position += rotation * n->PositionOffset();
        rotation = rotation * n->RotationOffset();
    }
    state_.position = position;
    state_.rotation = glm::normalize(rotation);
    state_.lens = lens;
    return state_;
}

void VirtualCamera::OnEnable() {
    CameraRig& rig = App::Current().Service<CameraRig>();
    activation_ = rig.NextActivation();
    rig.Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = App::Current().FindService<CameraRig>()) rig->Remove(*this);
    stateFrame_ = -1;
}

}  // namespace engine
