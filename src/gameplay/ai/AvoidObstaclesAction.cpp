/*
 * Steers the rival sideways away from an obstacle in range and publishes isAvoiding, which
 * GetCollectiblesAction checks before it steers. It stays Running while the agent has a rival.
 */
#include "gameplay/ai/AvoidObstaclesAction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

void AvoidObstaclesAction::BindParameters(engine::NodeArgs& args) {
    args.Require("Agent", Agent);
    args.Bind("Range", Range);
}

engine::NodeStatus AvoidObstaclesAction::OnUpdate() {
    NonPlayableSpaceship* rival = RivalOf(Agent);
    if (!rival) return engine::NodeStatus::Failure;
    if (rival->ignoreObstacle && rival->IsKavachActive()) {
        // Cleared here too, since a flag left from an earlier update would keep
        // GetCollectiblesAction from steering.
        rival->isAvoiding = false;
        return engine::NodeStatus::Running;
    }
    const glm::vec3 c = rival->transform().position();
    engine::Physics::OverlapSphereNonAlloc(c, Range.Value(), hits_);
    const engine::Collider* obstacle = nullptr;
    for (const engine::Collider* hit : hits_) {
        if (hit->CompareTag("Obstacle")) {
            obstacle = hit;
            break;
        }
    }
    rival->isAvoiding = obstacle != nullptr;
    if (obstacle) {
        // An obstacle at x 120 with the rival at x 100 gives -1, away from it.
        const float escape = obstacle->transform().position().x > c.x ? -1.f : 1.f;
        EaseSteering(*rival, escape);
    } else {
        EaseSteering(*rival, 0.f);
    }
    // Drops the collider pointers but keeps the reserved capacity.
    hits_.clear();
    return engine::NodeStatus::Running;
}

}  // namespace game
