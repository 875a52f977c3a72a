#pragma once
// The run camera's three effects, on the run's virtual camera: an impact shake of the noise
// amplitude gain that decays linearly back to the resting gain, a widening of the field of view
// on each speed-up that eases back, and a short Dutch roll (+2, -2, 0 degrees in about 0.2 s) on
// each roll. All three follow the engine's frame delta, not the run clock.
//
// It sits above the player ship's model, where the model's state machine finds it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/CameraNoise.h"
#include "engine/fx/VirtualCamera.h"

namespace game {

class SpaceshipCameraEffects : public engine::Behaviour {
public:
    /// Phase length of the Dutch roll, seconds.
    static constexpr float kDutchPhase = 0.05f;
    /// Tilt of the Dutch roll, degrees.
    static constexpr float kDutchAngle = 2.f;

    /// The effects of the current gameplay scene; the last to wake.
    static inline engine::Ref<SpaceshipCameraEffects> Instance;

    engine::Ref<engine::VirtualCamera> virtualCamera;
    /// The noise component of virtualCamera, looked up when this component wakes.
    engine::Ref<engine::CameraNoise> cameraNoise;
    /// Switches the roll effect on.
    bool isCameraShaking = false;
    /// Dutch angle in degrees at full steering (the move state reads it).
    float cameraDutchThreshold = 0.f;
    /// Gain and length of an impact shake; the ships pass them to ShakeCamera.
    float cameraShakeIntensity = 5.f;
    float cameraShakeduration = 0.2f;
    /// The resting amplitude gain.
    float initialCameraShakeIntensity = 1.f;
    /// No step uses it.
    float targetFOV = 0.f;
    float shakeTimer = 0.f;
    float startingIntensity = 0.f;
    float shakeTimerTotal = 0.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The gain jumps to `intensity` and decays to the resting gain over `time` seconds. A time
    /// of 0 or less is a one-frame jolt: the next frame restores the resting gain.
    void ShakeCamera(float intensity, float time);
    void IncreaseFOV(float newFOV, float duration);
    engine::Routine LerpFOV(float newFOV, float duration);
    /// Starts the Dutch roll when |rawInput| >= 0.3 and isCameraShaking is set.
    void StartCameraRollEffect(float rawInput);
    engine::Routine CameraDutchShake();

private:
    void SetGain(float gain);
    float FieldOfView() const;
    void SetFieldOfView(float fov);
    void SetDutch(float dutch);
    /// A shake of zero length waits for the next frame to be undone.
    bool restorePending_ = false;
};

}  // namespace game
