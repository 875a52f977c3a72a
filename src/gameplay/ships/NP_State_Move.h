#pragma once
// The rival moving: each frame the depth step (towards a random forward target), the strafing
// step under the lane rules and the heat step, all on the engine's frame delta.
//
// Lane rules of the strafing step, with m the lane half-width: while not avoiding, beyond
// 0.8 m on either side the steering target turns back inwards (+1 on the left, -1 on the
// right); at the lane edge an outward target is set to 0; x is clamped to +-m.

#include "engine/core/Routine.h"
#include "gameplay/ships/NP_BaseState.h"

namespace game {

class NP_State_Move : public NP_BaseState {
public:
    /// Fraction of the lane half-width beyond which the boundary rule turns the rival back.
    static constexpr float kBoundaryFraction = 0.8f;
    /// Smooth times, seconds: depth, steering (avoiding / not), bank.
    static constexpr float kDepthSmoothTime = 0.5f;
    static constexpr float kAvoidSteeringSmoothTime = 0.05f;
    static constexpr float kSteeringSmoothTime = 0.2f;
    static constexpr float kBankSmoothTime = 0.1f;
    /// Bank at full steering: 40 x 1.3 = 52 degrees, against the steering's sign.
    static constexpr float kBankPerInput = 40.f * -1.3f;

    float strafingInputFactor = 0.f;
    float strafingVelocity = 0.f;
    /// The smoothed bank angle, degrees (not a depth).
    float currentZ = 0.f;
    /// The forward target, world z.
    float targetZ = 0.f;
    float zVelocity = 0.f;
    float zStrafeVel = 0.f;
    engine::RoutineHandle forwardRoutine;
    /// No step uses it.
    engine::RoutineHandle strafeRoutine;

    const char* Name() const override { return "NP_State_Move"; }
    void OnEnter(NP_StateManager& manager) override;
    void OnExit(NP_StateManager& manager) override;
    void OnUpdate(NP_StateManager& manager) override;

    void MoveForwardBack();
    void StrafeMovement();
};

}  // namespace game
