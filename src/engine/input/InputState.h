#pragma once
// The input of the current app: a queue of raw events that the platform posts between frames,
// and the state of the frame that Input reads. At FramePhase::Input the queue becomes this
// frame's state:
//
//   1. Touches that were Ended or Canceled last frame are removed; the others become Stationary
//      (deltas back to zero), and keys and buttons lose their down and up marks.
//   2. Queued events apply in the order they were posted. Every phase stays visible for at least
//      one frame: once a touch began, ended or was canceled in this frame, the later events of
//      the same finger wait for the next frame (likewise for a key or a mouse button that went
//      down or up). So a down and an up posted together give Began in one frame and Ended in
//      the next, and a tap is never lost between two frames.
//   3. Frame listeners run (modules that read input in their own Input hook, like the UI event
//      system, register here so that they always see this frame's state).
//
// The desktop backend posts window events as they arrive; the autopilot posts here directly and
// headless tests through engine::testing::InputDriver. The state lives in an engine::Service, so
// it starts empty with every app.

#include <bitset>
#include <cstdint>
#include <memory>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/App.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseScroll,
        Text,
    };
    Kind kind = Kind::TouchDown;
    int finger = 0;
    /// Touch and mouse positions, in pixels from the bottom-left corner; wheel notches for
    /// MouseScroll.
    glm::vec2 position{0.f, 0.f};
    KeyCode key = KeyCode::None;
    int button = 0;
    std::string text;
};

class InputState : public Service {
public:
    static constexpr int kMouseButtons = 3;
    /// A touch that begins within this many seconds (unscaled) of the same finger's last
    /// release, near where it was released, counts as the next tap of a series (tapCount).
    static constexpr double kMultiTapSeconds = 0.5;
    /// The distance counted as "near" for tapCount, in inches of screen (120 px without a dpi).
    static constexpr float kMultiTapInches = 0.3f;

    InputState();

    /// The input of the current app (made on first use).
    static InputState& Current();

    // ---- Posting, between frames or during a frame (applied at the next FramePhase::Input).
    void TouchDown(int finger, glm::vec2 position);
    void TouchMove(int finger, glm::vec2 position);
    void TouchUp(int finger);
    void TouchCancel(int finger);
    /// Two taps of `finger` at `position`: the second goes down in the first frame at least
    /// `gapSeconds` of frame clock after the frame in which the first went down.
    void TouchDoubleTap(int finger, glm::vec2 position, double gapSeconds);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// A key pressed and released: down in the next frame, up in the frame after.
    void KeyPress(KeyCode key);
    void Text(std::string_view utf8);
    void MouseMove(glm::vec2 position);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void MouseScroll(glm::vec2 notches);
    /// Posts any event; it applies at the first FramePhase::Input at which the frame clock
    /// (FrameClock().Now()) has reached `notBefore`. Later events of the same finger, key or
    /// button wait behind it. Returns the event's id for PostAfter.
    uint64_t Post(InputEvent event, double notBefore = 0.0);
    /// Posts an event that applies once `delay` seconds of frame clock have passed since the
    /// event `afterId` applied (scripted gaps between taps, measured between their frames).
    uint64_t PostAfter(InputEvent event, uint64_t afterId, double delay);

    /// On the desktop the mouse stands in for a finger: while set, the left button and the
    /// pointer also post TouchDown / TouchMove / TouchUp of finger 0.
    bool mouseIsFinger0 = false;

    /// Called after each frame's input is applied, before any Update. Returns an id for
    /// RemoveFrameListener.
    int AddFrameListener(std::function<void()> fn);
    void RemoveFrameListener(int id);

    /// Applies the queue (the FramePhase::Input hook calls this once per frame).
    void BeginFrame();

    // ---- This frame's state (what Input reads).
    std::span<const Touch> touches() const { return touches_; }
    const Touch* FindTouch(int finger) const;
    bool keyHeld(KeyCode key) const { return keysHeld_.test(Index(key)); }
    bool keyDown(KeyCode key) const { return keysDown_.test(Index(key)); }
    bool keyUp(KeyCode key) const { return keysUp_.test(Index(key)); }
    bool anyKeyDown() const { return keysDown_.any(); }
    const std::string& text() const { return text_; }
    bool buttonHeld(int b) const { return ValidButton(b) && buttonsHeld_[b]; }
    bool buttonDown(int b) const { return ValidButton(b) && buttonsDown_[b]; }
    bool buttonUp(int b) const { return ValidButton(b) && buttonsUp_[b]; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    glm::vec2 scrollDelta() const { return scrollDelta_; }
    /// Events still waiting (not yet due, or held back behind an earlier phase).
    size_t pendingCount() const { return queue_.size(); }

private:
    struct Pending {
        InputEvent event;
        uint64_t id;
        double notBefore;
        /// Not due before the event of this id has applied (0: none), plus `delay`.
        uint64_t after;
        double delay;
    };
    struct LastTap {
        int finger;
        glm::vec2 position;
        double releasedAt;
        int count;
    };
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    /// Room made at the start in each of the lists below.
    static constexpr size_t kListRoom = 64;
    static size_t Index(KeyCode key) {
        const auto i = static_cast<size_t>(key);
        return i < kKeys ? i : 0;
    }
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    Touch* Find(int finger);
    int TapCountFor(int finger, glm::vec2 position) const;
    void RememberRelease(const Touch& t);

    std::vector<Pending> queue_;
    std::vector<Pending> waitingScratch_;
    uint64_t lastId_ = 0;
    std::vector<Touch> touches_;
    std::vector<int> blockedFingers_;
    std::bitset<kKeys> blockedKeys_;
    bool blockedButtons_[kMouseButtons] = {};
    std::vector<LastTap> lastTaps_;

    std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
    std::string text_;
    bool buttonsHeld_[kMouseButtons] = {}, buttonsDown_[kMouseButtons] = {},
         buttonsUp_[kMouseButtons] = {};
    glm::vec2 mousePosition_{0.f, 0.f};
    glm::vec2 mouseDelta_{0.f, 0.f};
    glm::vec2 scrollDelta_{0.f, 0.f};

    // What has been posted so far (ahead of the applied state), to translate the mouse into
    // finger 0.
    glm::vec2 postedMouse_{0.f, 0.f};
    bool postedLeftDown_ = false;

    struct Listener {
        int id;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
