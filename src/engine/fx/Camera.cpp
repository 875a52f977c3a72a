/*
 * Chooses the screen's camera and converts between world points, screen pixels and renderer
 * matrices. The point conversions work in double, with position and normalised rotation taken from
 * the transform and its scale ignored, and narrow to float at the end through Saturate. Focal and
 * ProjectionMatrix hold the field of view to the same limits, so pixels and matrices agree; change
 * them together. Screen size is read at each call, so results follow a resize.
 */
#include "engine/fx/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

constexpr double kMinDepth = 1e-6;

float Saturate(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // std::clamp would let NaN through, so it is caught first.
    if (std::isnan(v)) return 0.f;
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

// 1 / tan(fov / 2), the focal length of a screen two units high; a degenerate field of view is
// held just inside (0, 180) degrees.
double Focal(float fieldOfView) {
    const double fov = std::clamp(static_cast<double>(fieldOfView), 1e-3, 179.999);
    return 1.0 / std::tan(glm::radians(fov) * 0.5);
}

}  // namespace

// The walk cannot stop at the first usable camera, because a tagged one may come later; the
// untagged find is only kept as a fallback.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (GameObject* go : detail::AllObjects()) {
        if (go->destroyRequested() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (!cam || cam->destroyRequested() || !cam->enabled()) continue;
            // A camera drawing into a texture is not the screen's camera.
            if (cam->targetTexture) continue;
            if (go->CompareTag("MainCamera")) return cam;
            if (!first) first = cam;
        }
    }
    return first;
}

float Camera::aspect() {
    if (Screen::height <= 0) return 1.f;
    return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::dvec3 rel = glm::dvec3(world) - glm::dvec3(t.position());
    const glm::dquat inv = glm::conjugate(glm::dquat(glm::normalize(t.rotation())));
    // The conjugate of a unit quaternion is its inverse, which is why the rotation is normalised
    // first.
    const glm::dvec3 local = inv * rel;

    double divisor = local.z;
    // Only the divisor is held away from zero; the z returned is the true depth.
    if (std::abs(divisor) < kMinDepth) divisor = divisor < 0.0 ? -kMinDepth : kMinDepth;
    const double focal = Focal(fieldOfView);
    const double ndcX = local.x * focal / static_cast<double>(aspect()) / divisor;
    const double ndcY = local.y * focal / divisor;
    const double w = Screen::width;
    const double h = Screen::height;
    // Maps -1..1 to 0..size. At 90 degrees (focal 1) on an 800x600 screen, local (0, 1, 2) gives
    // ndcY 0.5 and the result (400, 450, 2).
    return {Saturate((ndcX + 1.0) * 0.5 * w), Saturate((ndcY + 1.0) * 0.5 * h), Saturate(local.z)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // At least one pixel, so a screen without a size does not divide by zero.
    const double w = std::max(1, Screen::width);
    const double h = std::max(1, Screen::height);
    const double ndcX = static_cast<double>(screen.x) / w * 2.0 - 1.0;
    const double ndcY = static_cast<double>(screen.y) / h * 2.0 - 1.0;
    const double depth = screen.z;
    const double focal = Focal(fieldOfView);
    // Undoes the projection by multiplying the depth back in: with focal 1, height 600 and screen
    // y 450 at depth 2, ndcY is 0.5 and local y is 1. At depth 0 every pixel gives the camera's
    // own position.
    const glm::dvec3 local(ndcX * depth * static_cast<double>(aspect()) / focal,
                           ndcY * depth / focal, depth);
    const Transform& t = transform();
    const glm::dvec3 world =
        glm::dvec3(t.position()) + glm::dquat(glm::normalize(t.rotation())) * local;
    return {Saturate(world.x), Saturate(world.y), Saturate(world.z)};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(glm::normalize(t.rotation()));
    // Camera space looks along +z; eye space looks down -z.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.999f);
    const float near = std::max(1e-5f, nearClipPlane);
    // Keeps far beyond near, as the projection divides by their difference: near 0.3 with far 0.1
    // uses about 0.30003.
    const float far = std::max(near * 1.0001f, farClipPlane);
    const float a = aspectRatio > 0.f && std::isfinite(aspectRatio) ? aspectRatio : 1.f;
    return glm::perspectiveRH_NO(glm::radians(fov), a, near, far);
}

}  // namespace engine
