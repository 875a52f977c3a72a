/*
 * Records a moving object's recent positions as a time-ordered queue: new points join at the back
 * and expired ones leave from the front. The component is in the RenderRegistry only while
 * enabled.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TrailRenderer::Sample(const glm::vec3& position, double now) {
    // Runs even when not emitting, so the remaining trail still shortens. An object at rest gets a
    // fresh point once its last one has expired.
    Expire(now);
    if (!emitting) return;
    if (points_.empty() ||
        glm::distance(points_.back().position, position) >= std::max(minVertexDistance, 0.f))
        points_.push_back({position, now});
}

void TrailRenderer::Expire(double now) {
    const double life = std::max(static_cast<double>(time), 0.0);
    while (!points_.empty() && now - points_.front().time > life) points_.pop_front();
}

float TrailRenderer::WidthAt(float t) const {
    // With the default widths, t = 0.25 gives 0.12 - 0.12 * 0.25 = 0.09.
    t = std::clamp(t, 0.f, 1.f);
    return startWidth + (endWidth - startWidth) * t;
}

Color TrailRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

void TrailRenderer::LateUpdate() {
    Sample(transform().position(), Time::time);
}

void TrailRenderer::OnEnable() {
    RenderRegistry::Current().Add(*this);
}

void TrailRenderer::OnDisable() {
    RenderRegistry::Current().Remove(*this);
    // Re-enabling elsewhere therefore starts a new ribbon instead of joining it to the old place.
    points_.clear();
}

}  // namespace engine
