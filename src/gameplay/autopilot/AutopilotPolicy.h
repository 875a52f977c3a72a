#pragma once
// What the autopilot tries to do in a run.

#include <optional>
#include <string_view>

namespace game {

enum class AutopilotPolicy {
    /// Never touches the screen: the ship flies straight on until the heat (or the obstacles in
    /// its lane) end the run.
    Idle,
    /// Steers and rolls into the right-hand wall: the run ends within seconds.
    Wall,
    /// Looks ahead, steers and rolls around obstacles and towards pick-ups: a long run.
    Avoid,
};

/// "idle", "wall" or "avoid"; nullopt for anything else.
std::optional<AutopilotPolicy> ParseAutopilotPolicy(std::string_view text);
/// The policy's default cap of simulated (engine) seconds, after which it steers into the wall.
float DefaultAutopilotTimeCap(AutopilotPolicy policy);

}  // namespace game
