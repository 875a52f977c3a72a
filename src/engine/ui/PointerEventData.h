#pragma once
// What the event system tells a widget about one pointer (a finger, or the mouse).

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    /// The finger id of a touch (the mouse uses -1).
    int pointerId = 0;
    /// Current position in screen pixels, origin bottom-left.
    glm::vec2 position{0.f};
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.f};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0.f};
};

}  // namespace engine
