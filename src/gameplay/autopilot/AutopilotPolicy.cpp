/*
 * Turns a policy's name into its enum value by exact, case-sensitive match, and gives each policy
 * its default time cap in seconds.
 */
#include "gameplay/autopilot/AutopilotPolicy.h"

namespace game {

std::optional<AutopilotPolicy> ParseAutopilotPolicy(std::string_view text) {
    if (text == "idle") return AutopilotPolicy::Idle;
    if (text == "wall") return AutopilotPolicy::Wall;
    if (text == "avoid") return AutopilotPolicy::Avoid;
    return std::nullopt;
}

float DefaultAutopilotTimeCap(AutopilotPolicy policy) {
    switch (policy) {
        case AutopilotPolicy::Idle:
            return 120.f;
        case AutopilotPolicy::Wall:
            return 20.f;
        case AutopilotPolicy::Avoid:
            return 300.f;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return 120.f;
}

}  // namespace game
