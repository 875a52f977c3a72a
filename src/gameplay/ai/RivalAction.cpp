#include "gameplay/ai/RivalAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Mathf.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

NonPlayableSpaceship* RivalAction::RivalOf(const engine::SharedObject& agent) {
    const engine::Ref<engine::GameObject> object = agent.Value();
    engine::GameObject* go = object.get();
    return go ? go->GetComponent<NonPlayableSpaceship>() : nullptr;
}

void RivalAction::EaseSteering(NonPlayableSpaceship& rival, float v) {
    rival.targetStrafeInput = engine::Mathf::MoveTowards(
        rival.targetStrafeInput, v, kSteeringEaseRate * engine::Time::deltaTime);
}

}  // namespace game
