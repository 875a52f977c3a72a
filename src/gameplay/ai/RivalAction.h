#pragma once
// What the rival's four behaviour actions share: the common opening of every update (the agent
// object and its rival component) and the steering ease.

#include "engine/ai/BehaviourNode.h"
#include "engine/ai/Shared.h"

namespace game {

class NonPlayableSpaceship;

class RivalAction : public engine::BehaviourNode {
public:
    /// Steering eases move the target by at most this many units per engine second.
    static constexpr float kSteeringEaseRate = 3.f;

    /// The rival component on `agent`'s object, or nullptr when the parameter holds no object or
    /// the object carries no rival.
    static NonPlayableSpaceship* RivalOf(const engine::SharedObject& agent);
    /// Moves the rival's targetStrafeInput towards `v` by at most 3 x the engine's frame delta,
    /// landing exactly on v.
    static void EaseSteering(NonPlayableSpaceship& rival, float v);
};

}  // namespace game
