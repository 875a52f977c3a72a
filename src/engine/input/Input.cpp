/*
 * Answers input queries by reading the InputState of the current app, which BeginFrame rebuilds
 * once per frame. Each query fetches that state through one lookup that may give null, and null
 * turns into a neutral value: false, zero or empty. Nothing here changes the input, so the order
 * and number of queries in a frame do not matter.
 */
#include "engine/input/Input.h"

#include <set>

#include "engine/core/App.h"
#include "engine/input/InputState.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Reading input never creates the state: until something posts, nothing happened. (Creating a
// service from inside another module's frame hook would add a hook while hooks run.)
const InputState* State() {
    if (!App::Exists()) return nullptr;
    return App::Current().FindService<InputState>();
}

// Gives inputString() something to return by reference that outlives the call.
const std::string kNoText;

}  // namespace

int Input::touchCount() {
    const InputState* s = State();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = State();
    const int count = s ? static_cast<int>(s->touches().size()) : 0;
    if (index < 0 || index >= count) {
        log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(count) + " touches)");
        return Touch{};
    }
    return s->touches()[static_cast<size_t>(index)];
}

// The view points into InputState's own list, which the next BeginFrame edits in place, so copy
// any Touch that must outlast the frame.
std::span<const Touch> Input::touches() {
    const InputState* s = State();
    return s ? s->touches() : std::span<const Touch>{};
}

// A code outside the enum's range is looked up as None, whose bits Apply never sets, so it reads
// false.
bool Input::GetKeyDown(KeyCode key) {
    const InputState* s = State();
    return s && s->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputState* s = State();
    return s && s->keyUp(key);
}

bool Input::GetKey(KeyCode key) {
    const InputState* s = State();
    return s && s->keyHeld(key);
}

bool Input::anyKeyDown() {
    const InputState* s = State();
    return s && s->anyKeyDown();
}

const std::string& Input::inputString() {
    const InputState* s = State();
    return s ? s->text() : kNoText;
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s && s->buttonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s && s->buttonUp(button);
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s && s->buttonHeld(button);
}

glm::vec2 Input::mousePosition() {
    const InputState* s = State();
    return s ? s->mousePosition() : glm::vec2{0.f, 0.f};
}

glm::vec2 Input::mouseDelta() {
    const InputState* s = State();
    return s ? s->mouseDelta() : glm::vec2{0.f, 0.f};
}

glm::vec2 Input::mouseScrollDelta() {
    const InputState* s = State();
    return s ? s->scrollDelta() : glm::vec2{0.f, 0.f};
}

float Input::GetAxis(std::string_view axisName) {
    // Ten pixels of pointer motion make one unit, so a sensitivity of a few degrees per unit
    // turns a camera at a comfortable speed.
    constexpr float kPixelsPerUnit = 10.f;
    // A pointer that moved 25 pixels right this frame reads 2.5, and one that moved 5 pixels left
    // reads -0.5.
    if (axisName == "Mouse X") return mouseDelta().x / kPixelsPerUnit;
    if (axisName == "Mouse Y") return mouseDelta().y / kPixelsPerUnit;
    if (axisName == "Mouse ScrollWheel") return mouseScrollDelta().y;
    // Names already logged, kept for the life of the process: a caller that polls an unknown axis
    // every frame logs it once, not once per frame.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(axisName)).second)
        log::Error("Input::GetAxis: no axis named \"" + std::string(axisName) + "\"");
    return 0.f;
}

}  // namespace engine
