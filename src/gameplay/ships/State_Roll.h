#pragma once
// Rolling: a fixed 0.3 s sideways dash on engine time (full pace in slow motion), then back to
// the move state, unless the ship died meanwhile.

#include "engine/core/Routine.h"
#include "gameplay/ships/SpaceshipBaseState.h"

namespace game {

class State_Roll : public SpaceshipBaseState {
public:
    /// Engine seconds a roll lasts.
    static constexpr float kRollDuration = 0.3f;

    /// +1 (right) or -1 (left).
    float rollDirection = 1.f;

    const char* Name() const override { return "State_Roll"; }
    void OnEnter(SpaceshipStateManager& manager) override;
    void OnFixedUpdate(SpaceshipStateManager& manager) override;

    void HandleRollMovement();

private:
    engine::Routine RollRoutine(engine::Ref<SpaceshipStateManager> manager);
};

}  // namespace game
