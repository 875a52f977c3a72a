#pragma once
// Scripted touches and keys for headless tests. Each helper only posts events to the current
// app's InputState; the frames that the test runs (Harness::Step, RunFor, RunUntil) deliver
// them. Because every touch phase lasts at least one frame, a Tap is Began in the next frame
// and Ended in the frame after it.
//
//   engine::testing::Harness h;
//   engine::testing::InputDriver input;
//   input.Tap({540, 960});
//   h.Step(2);                       // frame 1: Began, frame 2: Ended
//   input.DoubleTap({200, 900}, 0.2);
//   h.RunFor(0.5);
//   input.Hold(1, {100, 100});  h.Step(10);  input.Release(1);  h.Step();

#include <glm/vec2.hpp>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace engine::testing {

class InputDriver {
public:
    /// Finger 0 goes down at `position` and lifts again.
    void Tap(glm::vec2 position, int finger = 0);
    /// Two taps of `finger` at `position`: the second goes down in the first frame at least
    /// `gapSeconds` of frame clock after the frame in which the first went down.
    void DoubleTap(glm::vec2 position, double gapSeconds, int finger = 0);
    /// The finger goes down and stays down.
    void Hold(int finger, glm::vec2 position);
    /// A held finger moves.
    void Move(int finger, glm::vec2 position);
    /// A held finger lifts.
    void Release(int finger);
    /// A held finger is taken away by the system (Canceled).
    void Cancel(int finger);
    /// The key goes down in the next frame and up in the frame after.
    void Press(KeyCode key);
    /// Text typed into the focused field.
    void Type(std::string_view utf8);

    InputState& state() { return InputState::Current(); }
};

}  // namespace engine::testing
