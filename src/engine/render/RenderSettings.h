#pragma once
// How the scene is lit and cleared: one directional light plus an ambient term, and the colour
// behind everything. Per app (RenderRegistry::Current().settings).

#include <glm/vec3.hpp>

#include "engine/ui/Color.h"

namespace engine {

struct RenderSettings {
    /// The direction the light travels, in world space (towards the lit surfaces).
    glm::vec3 lightDirection{-0.35f, -0.8f, 0.45f};
    Color lightColor{1.f, 0.97f, 0.9f, 1.f};
    /// Added to every surface whatever its facing.
    Color ambientColor{0.32f, 0.34f, 0.42f, 1.f};
    Color backgroundColor{0.02f, 0.02f, 0.06f, 1.f};
    /// Draw a sky of stars and faint nebulae (fixed to the view directions, so it turns with
    /// the camera but never moves with it) over the background colour behind the scene.
    bool starfield = true;
};

}  // namespace engine
