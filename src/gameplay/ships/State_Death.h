#pragma once
// The end of the run. Entering it runs the death sequence once: sound, the run's started flag
// cleared, the score save and then the distance save, the run clock stopped, the model hidden
// (which stops the state machine), speed lines stopped, the explosion played and the HUD closed.

#include "engine/core/Routine.h"
#include "gameplay/ships/SpaceshipBaseState.h"

namespace game {

class State_Death : public SpaceshipBaseState {
public:
    const char* Name() const override { return "State_Death"; }
    void OnEnter(SpaceshipStateManager& manager) override;
    void OnUpdate(SpaceshipStateManager& manager) override { (void)manager; }

    /// A routine that waits 0 s and ends; nothing starts it.
    engine::Routine Test();
};

}  // namespace game
