#pragma once
// What the rival's four behaviour actions share: the common opening of every update (the agent
// object and its rival component) and the steering ease.

#include "engine/ai/BehaviourNode.h"
#include "engine/ai/Shared.h"
#include "engine/core/Ref.h"

namespace game {

class NonPlayableSpaceship;

class RivalAction : public engine::BehaviourNode {
public:
    /// Steering eases move the target by at most this many units per engine second.
    static constexpr float kSteeringEaseRate = 3.f;

    /// The rival component on `agent`'s object, or nullptr when the parameter holds no object or
    /// the object carries no rival. The rival found is kept for the next calls while the
    /// parameter holds the same object and that rival is neither destroyed nor being destroyed
    /// (a rival added later comes after it, so the object's first rival stays the same one).
    NonPlayableSpaceship* RivalOf(const engine::SharedObject& agent);
    /// Moves the rival's targetStrafeInput towards `v` by at most 3 x the engine's frame delta,
    /// landing exactly on v.
    static void EaseSteering(NonPlayableSpaceship& rival, float v);

private:
    engine::Ref<NonPlayableSpaceship> rival_;
};

}  // namespace game
