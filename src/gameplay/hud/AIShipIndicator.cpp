/*
 * Shows an arrow at the screen's edge that points towards a rival ship outside the view. Start
 * looks up the camera and the ship once; each Update projects the ship to screen coordinates, lets
 * Place work out visibility, angle and position, and applies them to arrowRect.
 */
#include "gameplay/hud/AIShipIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/Screen.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

AIShipIndicator::Placement AIShipIndicator::Place(const glm::vec3& p, float w, float h,
                                                  float edgePadding) {
    Placement out;
    const bool behind = p.z < 0.f;
    // A point exactly on the screen's border still counts as in view, so the arrow stays hidden.
    out.visible = p.x < 0.f || p.x > w || p.y < 0.f || p.y > h || behind;
    if (!out.visible) return out;

    glm::vec3 d{p.x - w / 2.f, p.y - h / 2.f, p.z};
    // A rival behind the camera projects mirrored through the centre: point the other way.
    if (behind) d = -d;
    // Normalised through the largest component first: a rival level with the camera projects
    // to saturated coordinates whose squares would overflow.
    for (int i = 0; i < 3; ++i) {
        // NaN would pass through the clamp, so it is replaced first; the clamp then makes
        // infinities finite for the division below.
        if (std::isnan(d[i])) d[i] = 0.f;
        d[i] =
            std::clamp(d[i], -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    }
    const float largest = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    glm::vec3 n(0.f);
    if (largest > 0.f) {
        const glm::vec3 scaled = d / largest;
        const float len = glm::length(scaled);
        // Too short a direction leaves n at zero; theta is then 0 and the arrow sits at the right
        // edge.
        if (len * largest > 0.00001f) n = scaled / len;
    }
    out.angle = std::atan2(d.y, d.x) * 57.29578f;
    const float theta = std::atan2(n.y, n.x);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float hw = w / 2.f - edgePadding;
    const float hh = h / 2.f - edgePadding;
    float ox = 0.f;
    float oy = 0.f;
    // Picks the side that the ray from the centre meets first. At 1920 x 1080 with padding 40, hw
    // is 920 and hh 500; a 45 degree ray meets the top limit first, giving offset (500, 500) and
    // position (1460, 1040). With padding below half of each screen side, the divisor in the
    // chosen branch is never zero.
    if (hw * std::fabs(s) <= hh * std::fabs(c)) {
        ox = c >= 0.f ? hw : -hw;
        oy = s * ox / c;
    } else {
        oy = s >= 0.f ? hh : -hh;
        ox = c * oy / s;
    }
    out.position = {w / 2.f + ox, h / 2.f + oy, 0.f};
    return out;
}

void AIShipIndicator::Start() {
    mainCamera.reset(engine::Camera::main());
    aiShip.reset(engine::FindObjectOfType<NonPlayableSpaceship>());
}

void AIShipIndicator::Update() {
    if (!aiShip || !mainCamera || !arrowRect) return;
    const glm::vec3 p = mainCamera->WorldToScreenPoint(aiShip->transform().position());
    const Placement placement = Place(p, static_cast<float>(engine::Screen::width),
                                      static_cast<float>(engine::Screen::height), edgePadding);
    engine::GameObject& arrow = arrowRect->gameObject();
    if (arrow.activeSelf() != placement.visible) arrow.SetActive(placement.visible);
    if (!placement.visible) return;
    arrowRect->transform().SetLocalEulerAngles({0.f, 0.f, placement.angle});
    arrowRect->SetPosition(placement.position);
}

}  // namespace game
