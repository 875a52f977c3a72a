#pragma once
// The rival's state machine, added to the rival's model when the rival starts. It forwards the
// frame and physics-step calls to the current state.
//
// Transitions: start -> move; move -> dead (heat at 100, hearts at 0 after an obstacle or a
// player bullet); dead -> move (the respawn, 10 s later). A change to the current state is
// ignored, so hits during death do nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/ships/NP_State_Death.h"
#include "gameplay/ships/NP_State_Move.h"

namespace game {

class NonPlayableSpaceship;

class NP_StateManager : public engine::Behaviour {
public:
    /// The rival; set when the manager is added and again when it starts.
    engine::Ref<NonPlayableSpaceship> npSpaceship;
    /// The model's muzzle points, taken over from the template's player state machine.
    std::vector<engine::Ref<engine::Transform>> modelGunPoints;
    NP_State_Move moveState;
    NP_State_Death deadState;

    NP_BaseState* currentState() const { return currentState_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Ignores the current state; otherwise exits it and enters `newState`.
    void ChangeState(NP_BaseState& newState);

private:
    NP_BaseState* currentState_ = nullptr;
};

}  // namespace game
