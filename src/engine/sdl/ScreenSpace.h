#pragma once
// The one place where the engine's screen coordinates (pixels, origin bottom-left, y up) meet
// the window's (pixels, origin top-left, y down). Widgets are drawn from ToWindowRect of their
// RectTransform::ScreenRect, and pointer positions come back through ToEnginePoint, so what is
// hit is exactly what is drawn.

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine::sdl {

/// A y-up screen rectangle as a window rectangle: x, y are its top-left corner, y down.
Rect ToWindowRect(const Rect& screenRect, int screenHeight);

/// A window point (y down, e.g. a mouse position) as an engine screen point (y up). Window pixel
/// row r covers engine heights (screenHeight - r - 1) .. (screenHeight - r), so the centre of a
/// pixel maps to the centre of the same pixel.
glm::vec2 ToEnginePoint(glm::vec2 windowPoint, int screenHeight);

}  // namespace engine::sdl
