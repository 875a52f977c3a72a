/*
 * Picks the closest sought pick-up inside the view cone and eases the rival's strafe input towards
 * its side. An overlap query gathers candidates, then tag, angle and distance narrow them to one.
 * It yields to AvoidObstaclesAction through isAvoiding.
 */
#include "gameplay/ai/GetCollectiblesAction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

void GetCollectiblesAction::BindParameters(engine::NodeArgs& args) {
    args.Require("Agent", Agent);
    args.Bind("Range", Range);
    args.Bind("FieldOfView", FieldOfView);
}

float GetCollectiblesAction::AngleTo(const glm::vec3& f, const glm::vec3& offset) {
    const float len = glm::length(offset);
    const glm::vec3 d = len > 0.00001f ? offset / len : glm::vec3(0.f);
    const float denom = glm::length(f) * glm::length(d);
    // A pick-up exactly at the rival's position has no direction, so it counts as straight ahead
    // and passes the cone test.
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(f, d) / denom, -1.f, 1.f);
    return std::acos(cosine) * 57.29578f;
}

bool GetCollectiblesAction::IsSought(const engine::Collider& c) {
    return c.CompareTag("C_Heart") || c.CompareTag("C_Kavach") || c.CompareTag("C_Bullet") ||
           c.CompareTag("C_Jala");
}

engine::NodeStatus GetCollectiblesAction::OnUpdate() {
    NonPlayableSpaceship* rival = RivalOf(Agent);
    if (!rival) return engine::NodeStatus::Failure;
    // Leaves targetStrafeInput untouched, so this node does not pull against the avoidance
    // steering.
    if (rival->isAvoiding) return engine::NodeStatus::Running;

    const engine::Transform& t = rival->transform();
    const glm::vec3 c = t.position();
    const glm::vec3 f = t.forward();
    // A field of view of 90 accepts up to 45 degrees either side of forward.
    const float h = FieldOfView.Value() / 2.f;
    engine::Physics::OverlapSphereNonAlloc(c, Range.Value(), hits_);
    const engine::Collider* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Collider* hit : hits_) {
        if (!IsSought(*hit)) continue;
        const glm::vec3 p = hit->transform().position();
        if (AngleTo(f, p - c) > h) continue;
        const float distance = glm::distance(c, p);
        if (distance < best) {
            best = distance;
            target = hit;
        }
    }
    // Read before hits_ is cleared; with no target, 0 leads to the easing back below.
    const float dx = target ? target->transform().position().x - c.x : 0.f;
    hits_.clear();
    if (target && std::fabs(dx) > kLinedUp)
        EaseSteering(*rival, dx > 0.f ? 1.f : -1.f);
    else
        EaseSteering(*rival, 0.f);
    return engine::NodeStatus::Running;
}

}  // namespace game
