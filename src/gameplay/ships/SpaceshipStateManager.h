#pragma once
// The player ship's state machine, on the ship's model object (each ship template carries one
// with that model's gun points). It forwards the frame, physics-step and late-frame calls to
// the current state.
//
// Transitions: start -> move; move -> roll (TriggerRoll); roll -> move (0.3 s later);
// any -> dead (GameOver). The dead state is final: ChangeState refuses to leave it, so a roll
// that was under way when the ship died does not bring it back to the move state.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/ships/State_Death.h"
#include "gameplay/ships/State_Move.h"
#include "gameplay/ships/State_Roll.h"

namespace game {

class PlayableSpaceship;
class SpaceshipCameraEffects;

class SpaceshipStateManager : public engine::Behaviour {
public:
    /// Found when the manager starts, on its own object or a parent.
    engine::Ref<PlayableSpaceship> character;
    engine::Ref<SpaceshipCameraEffects> playerCamera;
    /// This model's muzzle points; the ship copies them when it starts.
    std::vector<engine::Ref<engine::Transform>> modelGunPoints;
    State_Move moveState;
    State_Roll rollState;
    State_Death deadState;

    SpaceshipBaseState* currentState() const { return currentState_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleInput();
    /// Ignores the current state, and any change away from the dead state.
    void ChangeState(SpaceshipBaseState& newState);

private:
    SpaceshipBaseState* currentState_ = nullptr;
};

}  // namespace game
