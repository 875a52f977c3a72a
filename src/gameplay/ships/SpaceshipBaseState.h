#pragma once
// Base of the player ship's states. Each state object keeps its own copy of the speed-up fields,
// so a speed-up under way in the move state pauses during a roll and goes on afterwards.

#include "engine/core/Ref.h"

namespace game {

class PlayableSpaceship;
class SpaceshipCameraEffects;
class SpaceshipStateManager;

class SpaceshipBaseState {
public:
    virtual ~SpaceshipBaseState() = default;

    engine::Ref<PlayableSpaceship> player;
    engine::Ref<SpaceshipCameraEffects> playerCamera;
    /// A score-driven speed-up is under way.
    bool isSpeedIncreasing = false;
    /// The speed at which the current speed-up ends.
    float targetSpeedIncrement = 0.f;

    /// The state's class name, as the log shows it ("State_Move", ...).
    virtual const char* Name() const = 0;

    virtual void Init(SpaceshipStateManager& manager);
    /// Init, then logs "Current State: " and the entered state's name.
    virtual void OnEnter(SpaceshipStateManager& manager);
    virtual void OnExit(SpaceshipStateManager& manager) { (void)manager; }
    /// The speed-up step.
    virtual void OnUpdate(SpaceshipStateManager& manager);
    virtual void OnFixedUpdate(SpaceshipStateManager& manager) { (void)manager; }
    virtual void OnLateUpdate(SpaceshipStateManager& manager) { (void)manager; }
    virtual void OnHandleInput(SpaceshipStateManager& manager) { (void)manager; }

    /// Starts one speed-up for each whole multiple of the tuning's score threshold that the
    /// score has passed, however large the step that passed it, and climbs towards its target
    /// while it runs.
    void UpdateSpeedOnScore();
    /// Adds Time::deltaTime x multiplier to the ship's speed while it is below both the limit
    /// and the tuning's maximum speed.
    void UpdateSpeedOvertime(float speedIncreaseLimit, float multiplier);
};

}  // namespace game
