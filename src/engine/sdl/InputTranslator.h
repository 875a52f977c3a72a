#pragma once
// Turns SDL events into the engine's input and application events:
//   - the mouse is finger 0 (InputState::mouseIsFinger0): left button down / motion / up post
//     touches of finger 0, besides the mouse state itself; SDL's mouse events synthesised from
//     touches are dropped, so a touch never counts twice
//   - touch-screen fingers are touches with their own ids (never 0)
//   - keys: Escape is the device's back key, Return and keypad Enter reach the widgets, typed
//     text (SDL_TEXTINPUT) reaches the focused input field through the input's text
//   - the wheel scrolls the scroll list under the pointer, and is posted as mouse scroll
//   - focus lost / gained: App::SendApplicationPause(true / false)
// Positions go through ToEnginePoint, the inverse of the rectangle conversion the widgets are
// drawn with.

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {
class App;
}

namespace engine::sdl {

class InputTranslator {
public:
    /// Handles one event; returns false for a request to close the window.
    bool Handle(const SDL_Event& event, App& app);

    /// Drawable pixels per window point (above 1 on high-density displays, where SDL reports
    /// pointer positions in points but the engine's screen is in pixels).
    void SetPixelsPerPoint(float x, float y) {
        pixelsPerPoint_[0] = x;
        pixelsPerPoint_[1] = y;
    }

    /// Pixels one wheel notch scrolls a list by.
    static constexpr float kWheelPixels = 60.f;

private:
    int FingerFor(int64_t sdlFinger, bool allocate);
    /// A window position in points as drawable pixels (still y down).
    glm::vec2 Pixels(int x, int y) const {
        return {static_cast<float>(x) * pixelsPerPoint_[0],
                static_cast<float>(y) * pixelsPerPoint_[1]};
    }
    void ScrollListAt(float x, float y, float notchesY);

    std::map<int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool focused_ = true;
    float pixelsPerPoint_[2] = {1.f, 1.f};
};

}  // namespace engine::sdl
