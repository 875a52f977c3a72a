/*
 * Converts between window and engine coordinates and fits the game's view into the window. Both
 * conversions read the shared offset, so SetViewOffset must run whenever the view moves, before
 * anything is drawn or hit-tested.
 */
#include "engine/sdl/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
glm::ivec2 gOffset{0, 0};
}

void SetViewOffset(int x, int y) {
    gOffset = {x, y};
}

glm::ivec2 ViewOffset() {
    return gOffset;
}

ViewRect FitView(int width, int height, float aspect) {
    // The negated test also catches a NaN aspect; the view is then the whole window, with negative
    // sizes raised to 0.
    if (width <= 0 || height <= 0 || !(aspect > 0.f))
        return {0, 0, std::max(width, 0), std::max(height, 0)};
    ViewRect v;
    if (static_cast<float>(width) > static_cast<float>(height) * aspect) {
        // Too wide: bars left and right.
        v.height = height;
        // A 1920 x 1080 window at aspect 0.5625 gives 607.5, rounded to 608, and the view starts
        // at x = 656.
        v.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * aspect)), 1,
                             width);
    } else {
        // Too tall: bars above and below.
        v.width = width;
        v.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(width) / aspect)), 1,
                              height);
    }
    v.x = (width - v.width) / 2;
    v.y = (height - v.height) / 2;
    return v;
}

Rect ToWindowRect(const Rect& r, int screenHeight) {
    return {r.xMin() + static_cast<float>(gOffset.x),
            static_cast<float>(screenHeight) - r.yMax() + static_cast<float>(gOffset.y),
            r.xMax() - r.xMin(), r.yMax() - r.yMin()};
}

glm::vec2 ToEnginePoint(glm::vec2 p, int screenHeight) {
    return {p.x - static_cast<float>(gOffset.x),
            static_cast<float>(screenHeight) - (p.y - static_cast<float>(gOffset.y))};
}

}  // namespace engine::sdl
