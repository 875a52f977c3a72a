/*
 * Makes the rival's action classes available to behaviour graphs by name, through the engine's
 * node registry.
 */
#include "gameplay/ai/RivalActions.h"

#include "engine/ai/NodeRegistry.h"
#include "gameplay/ai/AIAttackModeAction.h"
#include "gameplay/ai/AiCollectibleBehaviorAction.h"
#include "gameplay/ai/AvoidObstaclesAction.h"
#include "gameplay/ai/GetCollectiblesAction.h"

namespace game {

void RegisterRivalActions() {
    using engine::NodeRegistry;
    // Each name is checked before registering, so a repeated call skips names already present and
    // leaves their existing entries as they are.
    if (!NodeRegistry::Has("Avoid Obstacles"))
        NodeRegistry::Register<AvoidObstaclesAction>("Avoid Obstacles");
    if (!NodeRegistry::Has("Get Collectibles"))
        NodeRegistry::Register<GetCollectiblesAction>("Get Collectibles");
    if (!NodeRegistry::Has("AI Attack Mode"))
        NodeRegistry::Register<AIAttackModeAction>("AI Attack Mode");
    if (!NodeRegistry::Has("AI Collectible Behavior"))
        NodeRegistry::Register<AiCollectibleBehaviorAction>("AI Collectible Behavior");
}

}  // namespace game
