#pragma once
// The one place where the engine's screen coordinates (pixels, origin bottom-left, y up) meet
// the window's (pixels, origin top-left, y down). Widgets are drawn from ToWindowRect of their
// RectTransform::ScreenRect, and pointer positions come back through ToEnginePoint, so what is
// hit is exactly what is drawn.
//
// The game's view may sit inside the window with bars beside or above and below it (the window
// keeps the game's portrait aspect at any size): SetViewOffset gives the view's top-left corner
// in window pixels, and both conversions account for it. The screen height passed in is the
// view's.

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/ui/Rect.h"

namespace engine::sdl {

/// Where the game's view begins in the window, in pixels from its top-left corner.
void SetViewOffset(int x, int y);
glm::ivec2 ViewOffset();

/// The largest rectangle of aspect `aspect` (width / height) centred in a window of `width` x
/// `height` pixels: x, y (top-left, y down), width, height, in whole pixels.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
ViewRect FitView(int width, int height, float aspect);

/// A y-up screen rectangle as a window rectangle: x, y are its top-left corner, y down.
Rect ToWindowRect(const Rect& screenRect, int screenHeight);

/// A window point (y down, e.g. a mouse position) as an engine screen point (y up). Window pixel
/// row r covers engine heights (screenHeight - r - 1) .. (screenHeight - r), so the centre of a
/// pixel maps to the centre of the same pixel.
glm::vec2 ToEnginePoint(glm::vec2 windowPoint, int screenHeight);

}  // namespace engine::sdl
