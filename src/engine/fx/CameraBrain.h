#pragma once
// Sits on the real camera's object and, once per frame in FramePhase::AfterLateUpdate (after
// every LateUpdate), puts it where the live virtual camera wants it: position, rotation and the
// lens's field of view (the Camera on the same object, when there is one). With no virtual
// camera enabled the camera is left where it is.
//
// When the live camera changes, the brain cuts to it, or with blendTime > 0 blends from where
// the camera was to the new camera over that many seconds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/CameraState.h"
#include "engine/fx/Ease.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
public:
    /// Seconds to blend into a newly live camera; 0 cuts.
    float blendTime = 0.f;
    Ease blendEase = Ease::InOutSine;
    /// Damping, noise and blends on unscaled time (they keep going while the game is paused).
    bool ignoreTimeScale = false;

    /// The virtual camera applied last, or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blendDuration_ > 0.f; }
    /// What was applied last.
    const CameraState& output() const { return output_; }

    /// Applies the live virtual camera now. The rig calls this every frame.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> live_;
    CameraState output_;
    bool hasOutput_ = false;
    CameraState blendFrom_;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
};

}  // namespace engine
