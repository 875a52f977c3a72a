/*
 * Moves the real camera to the live virtual camera's state, cutting or blending when the live
 * camera changes. CameraRig calls ManualUpdate each frame for the brains that OnEnable registered.
 * Each call asks the rig for the live camera, advances it, mixes in any running blend, writes the
 * transform and lens, and stores the result in output_. That stored result is where the next blend
 * starts.
 */
#include "engine/fx/CameraBrain.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/fx/CameraRig.h"
#include "engine/fx/VirtualCamera.h"

namespace engine {

void CameraBrain::ManualUpdate() {
    if (!isActiveAndEnabled()) return;
    VirtualCamera* best = App::Current().Service<CameraRig>().Live();
    if (!best) {
        // output_ is kept, so a camera that goes live later can still blend from the last applied
        // pose.
        live_.reset();
        return;
    }
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    const CameraState& target = best->UpdateState(dt);
    if (best != live_.get()) {
        // The first camera ever applied is a cut: there is nothing to blend from.
        blendDuration_ = (hasOutput_ && blendTime > 0.f) ? blendTime : 0.f;
        blendElapsed_ = 0.f;
        // During an unfinished blend output_ is the mixed pose, so a second switch continues from
        // there without a jump.
        blendFrom_ = output_;
        live_.reset(best);
    }

    CameraState out = target;
    if (blendDuration_ > 0.f) {
        // The frame of the switch already counts: with blendTime 0.5 and dt 0.1, the first linear
        // step gives u = 0.2. A negative dt does not rewind the blend.
        blendElapsed_ += std::max(0.f, dt);
        const float u = ApplyEase(blendEase, blendElapsed_ / blendDuration_);
        out.position = glm::mix(blendFrom_.position, target.position, u);
        out.rotation = glm::normalize(glm::slerp(blendFrom_.rotation, target.rotation, u));
        out.lens.fieldOfView = blendFrom_.lens.fieldOfView +
                               (target.lens.fieldOfView - blendFrom_.lens.fieldOfView) * u;
        out.lens.dutch = blendFrom_.lens.dutch + (target.lens.dutch - blendFrom_.lens.dutch) * u;
        if (blendElapsed_ >= blendDuration_) {
            blendDuration_ = 0.f;
            // Ends on the target's exact values, free of interpolation rounding.
            out = target;
        }
    }

    transform().SetPosition(out.position);
    transform().SetRotation(out.rotation);
    // Dutch is not applied here because the rotation already contains the roll; it is blended
    // above only for output_.
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = out.lens.fieldOfView;
    output_ = out;
    hasOutput_ = true;
}

void CameraBrain::OnEnable() {
    App::Current().Service<CameraRig>().Add(*this);
}

void CameraBrain::OnDisable() {
    // Unlike OnEnable, this accepts that there may be no rig.
    if (auto* rig = App::Current().FindService<CameraRig>()) rig->Remove(*this);
    live_.reset();
}

}  // namespace engine
