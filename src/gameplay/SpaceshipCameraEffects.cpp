/*
 * Drives the noise gain, field of view and Dutch angle of one virtual camera. A shake lives in
 * member fields that ShakeCamera fills and Update steps, so a new shake replaces the old one. The
 * field of view and roll effects are coroutines that keep their progress in locals. Camera writes
 * pass through small setters that do nothing when the camera or its noise component is absent.
 */
#include "gameplay/SpaceshipCameraEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Mathf.h"

namespace game {

void SpaceshipCameraEffects::Awake() {
    Instance.reset(this);
    if (engine::VirtualCamera* cam = virtualCamera.get())
        cameraNoise.reset(cam->GetComponent<engine::CameraNoise>());
}

void SpaceshipCameraEffects::Start() {
    SetGain(initialCameraShakeIntensity);
}

void SpaceshipCameraEffects::OnDestroy() {
    // Another instance may have woken and taken over Instance already; the check leaves that
    // reference alone.
    if (Instance.get() == this) Instance.reset();
}

void SpaceshipCameraEffects::SetGain(float gain) {
    if (engine::CameraNoise* noise = cameraNoise.get()) noise->amplitudeGain = gain;
}

float SpaceshipCameraEffects::FieldOfView() const {
    const engine::VirtualCamera* cam = virtualCamera.get();
    return cam ? cam->lens.fieldOfView : 0.f;
}

void SpaceshipCameraEffects::SetFieldOfView(float fov) {
    if (engine::VirtualCamera* cam = virtualCamera.get()) cam->lens.fieldOfView = fov;
}

void SpaceshipCameraEffects::SetDutch(float dutch) {
    if (engine::VirtualCamera* cam = virtualCamera.get()) cam->lens.dutch = dutch;
}

void SpaceshipCameraEffects::Update() {
    if (restorePending_) {
        restorePending_ = false;
        SetGain(initialCameraShakeIntensity);
        return;
    }
    // ShakeCamera sets timer and total together, so after a shake it started, passing this test
    // also means the total is above zero for the division below.
    if (shakeTimer <= 0.f) return;
    shakeTimer -= engine::Time::deltaTime;
    // With intensity 5, resting gain 1 and 0.05 s left of 0.2 s, t is 0.75 and the gain 2. The
    // clamp makes the last step, where the timer falls below zero, land on the resting gain.
    const float t = engine::Mathf::Clamp01(1.f - shakeTimer / shakeTimerTotal);
    SetGain(startingIntensity + (initialCameraShakeIntensity - startingIntensity) * t);
}

void SpaceshipCameraEffects::ShakeCamera(float intensity, float time) {
    SetGain(intensity);
    startingIntensity = intensity;
    // A shake with no length (or a NaN) would otherwise hold the gain at its intensity until
    // the next shake; it becomes a one-frame jolt instead.
    if (!(time > 0.f)) {
        shakeTimerTotal = 0.f;
        // Clearing the timer drops an earlier shake, which would otherwise carry on after the jolt
        // is undone.
        shakeTimer = 0.f;
        restorePending_ = true;
        return;
    }
    // A jolt from the same frame may still wait to be undone; left set, it would put this shake's
    // first Update at the resting gain.
    restorePending_ = false;
    shakeTimerTotal = time;
    shakeTimer = time;
}

void SpaceshipCameraEffects::IncreaseFOV(float newFOV, float duration) {
    StartCoroutine(LerpFOV(newFOV, duration));
}

engine::Routine SpaceshipCameraEffects::LerpFOV(float newFOV, float duration) {
    const float start = FieldOfView();
    float elapsed = 0.f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime;
        SetFieldOfView(start + (newFOV - start) * std::min(1.f, elapsed / duration));
        co_await engine::NextFrame();
    }
    // With no duration neither loop runs, so the new value is set in one go and stays.
    if (duration <= 0.f) SetFieldOfView(newFOV);
    elapsed = 0.f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime;
        const float current = FieldOfView();
        // Each frame closes a share of the distance still left, not of the whole way, and the
        // share grows to a quarter as elapsed reaches duration. At that share, a view at 64
        // returning to 60 moves to 63.
        SetFieldOfView(current + (start - current) * std::min(1.f, elapsed / (4.f * duration)));
        co_await engine::NextFrame();
    }
}

void SpaceshipCameraEffects::StartCameraRollEffect(float rawInput) {
    if (std::fabs(rawInput) >= 0.3f && isCameraShaking) StartCoroutine(CameraDutchShake());
}

engine::Routine SpaceshipCameraEffects::CameraDutchShake() {
    const float p = kDutchPhase;
    float elapsed = 0.f;
    while (elapsed < p) {
        elapsed += engine::Time::deltaTime;
        SetDutch(kDutchAngle * std::min(1.f, elapsed / p));
        co_await engine::NextFrame();
    }
    elapsed = 0.f;
    // The swing from +2 to -2 covers twice the angle, so it gets twice the time and the roll keeps
    // one speed; halfway through, the angle is 0.
    while (elapsed < 2.f * p) {
        elapsed += engine::Time::deltaTime;
        SetDutch(kDutchAngle - 2.f * kDutchAngle * std::min(1.f, elapsed / (2.f * p)));
        co_await engine::NextFrame();
    }
    elapsed = 0.f;
    while (elapsed < p) {
        elapsed += engine::Time::deltaTime;
        SetDutch(-kDutchAngle + kDutchAngle * std::min(1.f, elapsed / p));
        co_await engine::NextFrame();
    }
    SetDutch(0.f);
}

}  // namespace game
