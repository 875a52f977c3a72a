#pragma once
// "Avoid Obstacles": "[Agent] Avoids Obstacles at [Range]". While an obstacle lies within Range
// of the agent, the rival is avoiding and its steering target eases towards the side away from
// the first such obstacle the overlap query returns (the first, not the nearest; an obstacle
// at exactly the agent's x sends it right, +1); with none in range the target eases back to 0.
// Shielded with ignoreObstacle set, avoidance is off and the target is left alone.

#include <vector>

#include "engine/ai/NodeArgs.h"
#include "gameplay/ai/RivalAction.h"

namespace engine {
class Collider;
}

namespace game {

class AvoidObstaclesAction : public RivalAction {
public:
    /// Makes room for what a crowded stretch of course puts in range.
    AvoidObstaclesAction() { hits_.reserve(256); }

    engine::SharedObject Agent;
    /// Radius around the agent, world units.
    engine::SharedFloat Range{400.f};

    void BindParameters(engine::NodeArgs& args);

protected:
    engine::NodeStatus OnUpdate() override;

private:
    std::vector<engine::Collider*> hits_;
};

}  // namespace game
