#pragma once
// "AI Attack Mode": "[Agent] shoots bullets at Player". In attack mode (after a bullet pick-up)
// the rival's steering target is set at once to +-1 towards the player's x, or 0 within 0.5 of
// it; once strictly within 0.5 the mode ends. An ignoreObstacle that outlived its shield is
// cleared here. The bullets come from the pick-up's burst, straight ahead from the rival's guns.

#include "engine/ai/NodeArgs.h"
#include "gameplay/ai/RivalAction.h"

namespace game {

class AIAttackModeAction : public RivalAction {
public:
    static constexpr float kLinedUp = 0.5f;

    engine::SharedObject Agent;

    void BindParameters(engine::NodeArgs& args);

protected:
    engine::NodeStatus OnUpdate() override;
};

}  // namespace game
