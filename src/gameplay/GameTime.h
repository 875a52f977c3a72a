#pragma once
// The run's own clock: one process-wide step length that the world scroll, the score growth and
// the player's strafing use in place of the engine's physics step. Slowing or freezing the run
// (the tutorial's slow motion, the frozen view after death) changes only this value; the
// engine's own time keeps running, so menus, effects, timers and routines carry on.
//
// Both values start at 0 when the process starts, so nothing driven by this clock moves until a
// speed is set (the tutorial sets speed 1 at every gameplay scene start). They survive scene
// loads. The death state writes deltaTime = 0 directly and leaves timeScale as it was.

namespace game {

class GameTime {
public:
    GameTime() = delete;

    /// The nominal physics step length in seconds.
    static constexpr float const_DeltaTime = 0.02f;

    /// The last speed factor set. Nothing in the game reads it.
    static inline float timeScale = 0.f;
    /// The run clock's step in seconds, applied once per physics step by its users.
    static inline float deltaTime = 0.f;

    /// timeScale = speedScale and deltaTime = speedScale x 0.02 (1 normal, 0.2 slow motion).
    static void SetGameplaySpeed(float speedScale);
};

}  // namespace game
