/*
 * Forwards scripted gestures to the current app's InputState, looked up again on each call, so the
 * driver itself keeps no state between calls.
 */
#include "engine/headless/InputDriver.h"

namespace engine::testing {

void InputDriver::Tap(glm::vec2 position, int finger) {
    state().TouchDown(finger, position);
    state().TouchUp(finger);
}

void InputDriver::DoubleTap(glm::vec2 position, double gapSeconds, int finger) {
    state().TouchDoubleTap(finger, position, gapSeconds);
}

void InputDriver::Hold(int finger, glm::vec2 position) {
    state().TouchDown(finger, position);
}

void InputDriver::Move(int finger, glm::vec2 position) {
    state().TouchMove(finger, position);
}

void InputDriver::Release(int finger) {
    // Applied to a finger that is not down, this event is dropped without an error.
    state().TouchUp(finger);
}

void InputDriver::Cancel(int finger) {
    state().TouchCancel(finger);
}

void InputDriver::Press(KeyCode key) {
    state().KeyPress(key);
}

void InputDriver::Type(std::string_view utf8) {
    state().Text(utf8);
}

}  // namespace engine::testing
