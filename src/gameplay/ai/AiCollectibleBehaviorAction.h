#pragma once
// "AI Collectible Behavior": "[Agents] reacts to the [CollectedItem]". When the rival has
// collected a pick-up it turns the last one into a mode (a bullet: attack; a shield: ignore
// obstacles; a heart at fewer than 3 hearts: prefer hearts) and reports Success; otherwise it
// keeps running. CollectedItem is shown in the node's story only: the rival's own
// collectedItem is what counts.

#include "engine/ai/NodeArgs.h"
#include "gameplay/ai/AI_Collectibles.h"
#include "gameplay/ai/RivalAction.h"

namespace game {

class AiCollectibleBehaviorAction : public RivalAction {
public:
    /// Fewer hearts than this make the rival prefer hearts.
    static constexpr int kLowHealth = 3;

    engine::SharedObject Agents;
    /// Declared for the graph, not read.
    engine::SharedInt CollectedItem{static_cast<int>(AI_Collectibles::Heart)};

    void BindParameters(engine::NodeArgs& args);

protected:
    engine::NodeStatus OnUpdate() override;
};

}  // namespace game
