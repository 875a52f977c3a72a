#pragma once

namespace game {

/// A player property name declared for a multiplayer mode the game does not have.
struct PunPropertyName {
    static constexpr const char* PlayerReady = "player.ready";
};

}  // namespace game
