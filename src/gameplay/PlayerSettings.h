#pragma once
// The tuning of one ship: speeds, roll, bullets, heat, pick-up values, hearts and score values.
// Each ship of the registry (GamePrefabs, loaded from assets/data/registry.json) holds one; the
// chosen ship brings it onto the player ship, the rival takes the one of a random ship, and the
// hangar shows some of its values. Read-only at run time.
//
// Every value comes from the data asset; the zeros here only keep a default-made value defined.

#include <cstdint>

namespace game {

struct PlayerSettings {
    /// Speed at the start of a run, world units per second.
    float forwardSpeed = 0.f;
    /// A score-driven speed-up adds speed only while the current speed is below this.
    float maxSpeed = 0.f;
    /// Sideways speed at full steering, world units per run-clock second.
    float strafeSpeed = 0.f;
    /// Sideways speed during a roll, world units per engine second.
    float dashRollForce = 0.f;
    /// Seconds between volleys during a bullet burst.
    float fireRate = 0.f;
    /// Seconds of the burst a bullet pick-up starts, and of that pick-up's cooldown.
    float fireDuration = 0.f;
    /// Heat when the ship starts, heat points.
    int32_t initBurnOut = 0;
    /// Heat build-up, heat points per second.
    int32_t burnOutRate = 0;
    /// Read by nothing.
    float LinearSpeed_Multiplier = 0.f;
    /// Speed gained by one score-driven speed-up, world units per second.
    float ScoreSpeed_Increment = 0.f;
    /// How fast the speed climbs during a speed-up, world units per second per second.
    float ScoreSpeed_IncrementMultiplier = 0.f;
    /// A speed-up starts at each whole multiple of this score; must be positive.
    int32_t ScoreSpeed_Threshold = 0;
    /// Heat removed by a heat-reducer pick-up.
    int32_t jalaValue = 0;
    /// Shield seconds added by a shield pick-up (truncated to whole seconds when added).
    float kavachValue = 0.f;
    /// Hearts at the start, and the most a heart pick-up restores.
    int32_t heartValue = 0;
    /// Points added by a star pick-up.
    int32_t starScoreValue = 0;
    /// Seconds a multiplier raised by a near miss lasts.
    float scoreMultiplierDuration = 0.f;
};

}  // namespace game
