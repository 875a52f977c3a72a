#pragma once
// One finger on the screen during one frame, as Input::GetTouch reports it.

#include <glm/vec2.hpp>

namespace engine {

/// Where a touch is in its life. A touch is Began in exactly one frame, then Moved or Stationary
/// while the finger stays down, then Ended (lifted) or Canceled (taken away by the system) in
/// exactly one frame, and is gone from the next frame on.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stays the same for the finger from Began to Ended; may be reused by a later touch.
    int fingerId = -1;
    /// Pixels from the left and bottom edges of the screen.
    glm::vec2 position{0.f, 0.f};
    /// Movement since the previous frame, in pixels (zero in the Began frame).
    glm::vec2 deltaPosition{0.f, 0.f};
    /// 1 for a single tap; 2, 3, ... when the same finger taps again quickly near its last tap.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
