#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for hits: a row
// scrolled out of a list's viewport is neither seen nor pressed. Put one on a scroll list's
// viewport.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

class RectMask2D : public Behaviour {
public:
    /// The intersection of the screen rectangles of the enabled masks on `go` and its ancestors;
    /// nullopt when none clips it.
    static std::optional<Rect> ClipRect(const GameObject& go);
    /// Whether a screen point survives the masks above `go`.
    static bool PassesMasks(const GameObject& go, glm::vec2 pixel);
};

}  // namespace engine
