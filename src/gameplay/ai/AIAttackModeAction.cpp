/*
 * Steers a rival sideways until it lines up with the player, then ends its attack mode. The node
 * fails without a rival and otherwise keeps Running, even when the mode ends, so it can act again
 * once inAttackMode is set.
 */
#include "gameplay/ai/AIAttackModeAction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "gameplay/ships/NonPlayableSpaceship.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace game {

void AIAttackModeAction::BindParameters(engine::NodeArgs& args) {
    args.Require("Agent", Agent);
}

engine::NodeStatus AIAttackModeAction::OnUpdate() {
    NonPlayableSpaceship* rival = RivalOf(Agent);
    if (!rival) return engine::NodeStatus::Failure;
    if (!rival->inAttackMode) return engine::NodeStatus::Running;
    if (!rival->IsKavachActive() && rival->ignoreObstacle) rival->ignoreObstacle = false;
    const PlayableSpaceship* player = PlayableSpaceship::Instance.get();
    // The gameplay scene always has a player ship; without one there is nobody to line up on.
    if (!player) return engine::NodeStatus::Running;
    const float dx = player->transform().position().x - rival->transform().position().x;
    // A dx of 3 steers 1 and -3 steers -1. Exactly 0.5 steers 0 but keeps the mode on, since the
    // test below is strict.
    if (std::fabs(dx) > kLinedUp)
        rival->targetStrafeInput = dx > 0.f ? 1.f : -1.f;
    else
        rival->targetStrafeInput = 0.f;
    if (std::fabs(dx) < kLinedUp) rival->inAttackMode = false;
    return engine::NodeStatus::Running;
}

}  // namespace game
