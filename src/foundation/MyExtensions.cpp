/*
 * Computes rounded, shortened or converted values from the arguments alone, apart from Execute,
 * which starts the DelayedAction coroutine on a host behaviour that then carries the wait.
 */
#include "foundation/MyExtensions.h"

#include <cmath>

#include "engine/ui/Utf8.h"
#include "engine/util/Mathf.h"

namespace game {

float MyExtensions::RoundOff(float value) {
    const float tenths = value * 10.0f;
    // nearbyint rounds in the current mode, which is round-half-to-even unless changed.
    return std::nearbyint(tenths) / 10.0f;
}

glm::vec3 MyExtensions::RoundOff(const glm::vec3& vector) {
    return {RoundOff(vector.x), RoundOff(vector.y), RoundOff(vector.z)};
}

std::string MyExtensions::ToShortString(std::string_view text) {
    constexpr size_t kMaxCharacters = 10;
    if (engine::Utf8::CountCodePoints(text) <= kMaxCharacters) return std::string(text);
    // The dots come on top of the ten characters, so the result can be longer than the input:
    // "ABCDEFGHIJK" (11) becomes "ABCDEFGHIJ.." (12).
    return std::string(engine::Utf8::TruncateCodePoints(text, kMaxCharacters)) + "..";
}

int MyExtensions::ToInt(float value) {
    return engine::Mathf::SaturatingFloatToInt(value);
}

engine::RoutineHandle MyExtensions::Execute(engine::Behaviour& host, std::function<void()> action,
                                            float time) {
    return host.StartCoroutine(DelayedAction(std::move(action), time));
}

// The action is a by-value parameter, so the suspended coroutine keeps its own copy and the
// caller's may go away during the wait.
engine::Routine MyExtensions::DelayedAction(std::function<void()> action, float time) {
    co_await engine::WaitForSecondsRealtime(time);
    if (action) action();
}

}  // namespace game
