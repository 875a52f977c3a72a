#pragma once
// Small value helpers and a delayed action on real time.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class MyExtensions {
public:
    MyExtensions() = delete;

    /// value rounded to one decimal place, in single precision: value * 10 rounded to the
    /// nearest whole number (a half goes to the even neighbour), divided by 10. So 0.25 -> 0.2,
    /// 0.75 -> 0.8, and 0.35 -> 0.4 (0.35f * 10 is exactly 3.5 in single precision).
    static float RoundOff(float value);
    static glm::vec3 RoundOff(const glm::vec3& vector);

    /// The text itself when it has at most 10 characters, otherwise its first 10 characters and
    /// "..". Characters are Unicode code points of the UTF-8 text (a sequence is never cut in
    /// half); a byte that does not belong to a valid sequence counts as one character.
    static std::string ToShortString(std::string_view text);

    /// value truncated toward zero (-2.7 -> -2), saturating at the ends of the int range.
    static int ToInt(float value);

    /// Starts DelayedAction on `host`: `action` runs once, `time` seconds of real time later
    /// (the engine time scale does not stretch the wait), at the earliest in the next frame,
    /// unless `host` is disabled or destroyed first.
    static engine::RoutineHandle Execute(engine::Behaviour& host, std::function<void()> action,
                                         float time);
    /// Waits `time` real-time seconds, then runs `action`.
    static engine::Routine DelayedAction(std::function<void()> action, float time);
};

}  // namespace game
