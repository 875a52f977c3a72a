/*
 * Turns the rival's last collected pick-up into flags and a preference on the rival, which the
 * other rival actions or the ship can then read. The node waits as Running until hasCollected is
 * set, handles that pick-up once and ends with Success.
 */
#include "gameplay/ai/AiCollectibleBehaviorAction.h"

#include "engine/util/Log.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

void AiCollectibleBehaviorAction::BindParameters(engine::NodeArgs& args) {
    args.Require("Agents", Agents);
    args.Bind("CollectedItem", CollectedItem);
}

engine::NodeStatus AiCollectibleBehaviorAction::OnUpdate() {
    NonPlayableSpaceship* rival = RivalOf(Agents);
    if (!rival) return engine::NodeStatus::Failure;
    if (!rival->hasCollected) return engine::NodeStatus::Running;
    switch (rival->collectedItem) {
        case AI_Collectibles::Heart:
            // With kLowHealth at 3, a rival on 2 hearts starts to prefer hearts, and one on 3
            // drops any preference.
            if (rival->heart < kLowHealth) {
                rival->prioritizeCollectible = "C_Heart";
                engine::log::Debug("AI: Low health");
            } else {
                rival->prioritizeCollectible.reset();
            }
            break;
        case AI_Collectibles::Kavach:
            rival->ignoreObstacle = true;
            engine::log::Debug("AI: Kavach collected");
            break;
        case AI_Collectibles::Bullet:
            rival->inAttackMode = true;
            engine::log::Debug("AI: Bullet collected Attack player");
            break;
        case AI_Collectibles::Jala:
            rival->prioritizeCollectible.reset();
            engine::log::Debug("AI: Jala collected burnout reduced");
            break;
    }
    // Clearing the flag uses up the pick-up; otherwise the next update would apply it again.
    rival->hasCollected = false;
    return engine::NodeStatus::Success;
}

}  // namespace game
