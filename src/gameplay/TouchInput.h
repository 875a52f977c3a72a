#pragma once
// Turns each frame's touches into the player ship's steering value and its rolls. Steering
// follows the absolute horizontal position of the last finger to touch down (x / width x 2 - 1,
// clamped to -1 .. 1); a strip of horizontalMargin at each edge does not steer; a quick second
// tap of the same finger near its first one rolls the ship towards the tapped side. Touches over
// UI widgets are ignored, and a half of the screen can be locked: by the ship standing beyond
// the lane limit, or by the tutorial.
//
// Screen positions are pixels from the left and bottom edges. Double-tap times use the engine
// clock (Time::time). Lifting the steering finger leaves no finger steering: the value drops to
// 0 until another touch begins.

#include <array>
#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Touch.h"

namespace engine {
class EventSystem;
}

namespace game {

class TouchInput : public engine::Behaviour {
public:
    struct TapData {
        glm::vec2 position{0.f};
        float time = 0.f;
        bool tappedOnce = false;
    };

    /// Read by nothing (the UI camera of the scene).
    const void* uiCamera = nullptr;
    /// Fraction of the screen width, at each side, in which touches do not steer.
    float horizontalMargin = 0.05f;
    /// Tint the steering area over the game view.
    bool showGizmosInGameView = true;
    /// Longest time in seconds, and longest distance in pixels, between the two taps.
    float doubleTap_MaxTime = 0.3f;
    float doubleTap_MaxDistance = 50.f;
    /// The steering value computed in this frame.
    float rawInput = 0.f;
    /// The finger that steers; -1 for none.
    int32_t activeFingerId = -1;
    /// Read by nothing.
    engine::Touch currentTouch;
    /// The last first tap of each finger.
    std::map<int, TapData> tapHistory;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The steering value of a touch at x pixels on a screen `width` pixels wide.
    static float SteeringValue(float x, float width);

private:
    /// Keeps `finger`'s first tap. A finger seen for the first time takes the spare entry, or
    /// the entry of a first tap that can no longer be followed by a second, so that fingers with
    /// ever-new ids (as desktops hand them out) neither grow the history nor allocate.
    void RememberFirstTap(int finger, glm::vec2 position, float now);

    int guiPass_ = 0;
    /// Entries made at the start for the first fingers that tap (the steering finger and the
    /// one that taps beside it).
    std::array<std::map<int, TapData>::node_type, 2> spareTaps_;
    /// The app's event system, looked up on the first Update (it lives as long as the app).
    engine::EventSystem* events_ = nullptr;
};

}  // namespace game
