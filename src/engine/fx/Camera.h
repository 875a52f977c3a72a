#pragma once
// A perspective camera. It looks along its transform's forward (+z) with the transform's up
// (+y) as the top of the picture, and fills the whole screen (engine::Screen), or, with a
// target texture, draws into that texture for a widget to show (see RenderTexture.h).
//
// Screen points are in pixels of engine::Screen: x to the right, y up from the bottom edge, and
// z the depth of the point along the camera's forward, in world units (negative behind the
// camera). The matrices are for a renderer that works in the OpenGL convention (eye space
// looking down -z, clip depth -1..1): ProjectionMatrix(aspect) * ViewMatrix() maps a world
// point to the same pixel WorldToScreenPoint gives. The view matrix mirrors z, so it swaps the
// winding of triangles; a renderer culling back faces must account for that.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    /// When set, the camera draws into this texture and never to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled camera without a target texture on an active object tagged
    /// "MainCamera", else the first such camera on an active object, else nullptr (creation
    /// order, persistent scene first).
    static Camera* main();

    /// Screen width over height (1 when the screen has no height).
    static float aspect();

    /// A world point in screen pixels. Points behind the camera come out mirrored through the
    /// screen centre, as perspective division by a negative depth gives; a depth closer to 0
    /// than 1e-6 divides by 1e-6 of its sign (+ for 0), so the result is never infinite or NaN
    /// (very large values are saturated at the float range).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point at screen pixel (x, y) and depth z along the camera's forward; the
    /// inverse of WorldToScreenPoint for points in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    /// World to eye space (OpenGL convention, looking down -z).
    glm::mat4 ViewMatrix() const;
    /// Perspective projection for `aspect` (width over height) with this camera's field of view
    /// and clip planes.
    glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
