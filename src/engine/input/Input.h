#pragma once
// What the player did this frame: touches, keys, the mouse and typed text. Read-only views of the
// current app's InputState, which the platform (the desktop backend, the headless driver) fills
// between frames and which turns into this frame's state at FramePhase::Input. Every value holds
// still for the whole frame.
//
//   for (int i = 0; i < engine::Input::touchCount(); ++i) {
//       engine::Touch t = engine::Input::GetTouch(i);
//       if (t.phase == engine::TouchPhase::Began) ...
//   }
//   if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ...   // the back key
//
// Frame thread only. Without an app every query reads as "nothing happened".

#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    Input() = delete;

    // ---- Touches, in the order their fingers went down.
    static int touchCount();
    /// The touch at `index` (0 .. touchCount() - 1). An index out of range is logged and gives
    /// a Canceled touch of finger -1.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // ---- Keys.
    /// True in the one frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True in the one frame in which the key went up.
    static bool GetKeyUp(KeyCode key);
    /// True while the key is held, from its down frame to the frame before its up frame.
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();
    /// The text typed this frame (UTF-8), for text fields; empty most frames.
    static const std::string& inputString();

    // ---- Mouse. Buttons: 0 left, 1 right, 2 middle; other numbers are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    /// Pixels from the left and bottom edges of the screen.
    static glm::vec2 mousePosition();
    /// Pointer motion of this frame, in pixels.
    static glm::vec2 mouseDelta();
    /// Wheel motion of this frame, in notches (y positive away from the user).
    static glm::vec2 mouseScrollDelta();
    /// "Mouse X" and "Mouse Y": pointer motion of this frame in units of 10 pixels;
    /// "Mouse ScrollWheel": mouseScrollDelta().y. Any other name is logged and reads 0.
    static float GetAxis(std::string_view axisName);
};

}  // namespace engine
