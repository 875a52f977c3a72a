/*
 * Finds the rival component for the actions and moves its steering target gradually, so direction
 * changes are spread over several frames.
 */
#include "gameplay/ai/RivalAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Mathf.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

NonPlayableSpaceship* RivalAction::RivalOf(const engine::SharedObject& agent) {
    engine::GameObject* go = agent.Peek().get();
    if (!go) return nullptr;
    NonPlayableSpaceship* kept = rival_.get();
    if (kept && &kept->gameObject() == go && !kept->destroyRequested()) return kept;
    NonPlayableSpaceship* rival = go->GetComponent<NonPlayableSpaceship>();
    rival_.reset(rival);
    return rival;
}

void RivalAction::EaseSteering(NonPlayableSpaceship& rival, float v) {
    // At a frame delta of 0.02 s the step is 0.06, so 0 towards 1 gives 0.06.
    rival.targetStrafeInput = engine::Mathf::MoveTowards(
        rival.targetStrafeInput, v, kSteeringEaseRate * engine::Time::deltaTime);
}

}  // namespace game
