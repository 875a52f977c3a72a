#pragma once
// Moving: smoothed steering and bank, the camera's Dutch angle from the steering, the heat step
// and score-driven speed-ups. Its smoothing values persist across entries.

#include "gameplay/ships/SpaceshipBaseState.h"

namespace game {

class State_Move : public SpaceshipBaseState {
public:
    /// Smooth times of the steering value and of the bank angle, seconds.
    static constexpr float kSteeringSmoothTime = 0.2f;
    static constexpr float kBankSmoothTime = 0.1f;
    /// Bank at full steering: 40 x 1.3 = 52 degrees, against the steering's sign.
    static constexpr float kBankPerInput = 40.f * -1.3f;

    float strafingInputFactor = 0.f;
    float strafingVelocity = 0.f;
    float currentZ = 0.f;
    float zVel = 0.f;

    const char* Name() const override { return "State_Move"; }
    void OnEnter(SpaceshipStateManager& manager) override;
    void OnFixedUpdate(SpaceshipStateManager& manager) override;

    void HandleMovement();
};

}  // namespace game
