#include "engine/sdl/ScreenSpace.h"

namespace engine::sdl {

Rect ToWindowRect(const Rect& r, int screenHeight) {
    return {r.xMin(), static_cast<float>(screenHeight) - r.yMax(), r.xMax() - r.xMin(),
            r.yMax() - r.yMin()};
}

glm::vec2 ToEnginePoint(glm::vec2 p, int screenHeight) {
    return {p.x, static_cast<float>(screenHeight) - p.y};
}

}  // namespace engine::sdl
