#pragma once
// "Get Collectibles": "[Agent] Collects Collectibles at [Range] within [FieldOfView]". Unless
// the rival is avoiding, its steering target eases towards the nearest heart, shield, bullet or
// heat-reducer pick-up within Range and within half of FieldOfView of the agent's forward
// direction (the cone's edge counts; of two at the same distance the earlier in the overlap
// order wins); towards 0 when there is none or it lies within 0.5 of the agent's x. It steers
// only sideways: the pick-ups come towards the rival with the world.

#include <vector>

#include "engine/ai/NodeArgs.h"
#include "gameplay/ai/RivalAction.h"

namespace engine {
class Collider;
}

namespace game {

class GetCollectiblesAction : public RivalAction {
public:
    /// A pick-up closer than this to the agent's x needs no more steering.
    static constexpr float kLinedUp = 0.5f;

    /// Makes room for what a crowded stretch of course puts in range.
    GetCollectiblesAction() { hits_.reserve(256); }

    engine::SharedObject Agent;
    engine::SharedFloat Range{400.f};
    /// Full opening angle of the view cone, degrees.
    engine::SharedFloat FieldOfView{90.f};

    void BindParameters(engine::NodeArgs& args);

    /// The angle in degrees between f and the direction to `offset` (0 for degenerate
    /// vectors).
    static float AngleTo(const glm::vec3& f, const glm::vec3& offset);
    /// Whether `tag` is one of the four pick-ups the rival seeks.
    static bool IsSought(const engine::Collider& c);

protected:
    engine::NodeStatus OnUpdate() override;

private:
    std::vector<engine::Collider*> hits_;
};

}  // namespace game
