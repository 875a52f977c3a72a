#include "gameplay/ships/SpaceshipBaseState.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void SpaceshipBaseState::Init(SpaceshipStateManager& manager) {
    player = manager.character;
    playerCamera = manager.playerCamera;
}

void SpaceshipBaseState::OnEnter(SpaceshipStateManager& manager) {
    Init(manager);
    const SpaceshipBaseState* current = manager.currentState();
    if (engine::log::WouldWrite(engine::log::Level::Debug))
        engine::log::Debug(std::string("Current State: ") + (current ? current->Name() : Name()));
}

void SpaceshipBaseState::OnUpdate(SpaceshipStateManager& manager) {
    (void)manager;
    UpdateSpeedOnScore();
}

void SpaceshipBaseState::UpdateSpeedOnScore() {
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    using engine::Mathf::SaturatingFloatToInt;
    if (!isSpeedIncreasing) {
        const ScoreManager* keeper = ScoreManager::Instance.get();
        const int32_t s = SaturatingFloatToInt(keeper ? keeper->score : 0.f);
        const int32_t threshold = ship->settings.ScoreSpeed_Threshold;
        // A ship without a positive threshold has no score steps. Points come in steps of any
        // size (growth times the multiplier, stars), so a test for an exact multiple would miss
        // thresholds jumped over: count the thresholds the score has passed instead, and start
        // one speed-up for each, one after another. The count lives on the ship, so a threshold
        // handled by one state is not handled again by the other.
        if (threshold > 0 && s >= 1) {
            const int32_t passed = s / threshold;
            if (passed < ship->speedThresholdsHandled) ship->speedThresholdsHandled = passed;
            if (passed > ship->speedThresholdsHandled) {
                ++ship->speedThresholdsHandled;
                isSpeedIncreasing = true;
                targetSpeedIncrement =
                    ship->settings.ScoreSpeed_Increment +
                    static_cast<float>(SaturatingFloatToInt(ship->currentSpaceshipSpeed));
                if (SpaceshipCameraEffects* fx = playerCamera.get()) fx->IncreaseFOV(70.f, 0.5f);
            }
        }
    }
    if (isSpeedIncreasing) {
        UpdateSpeedOvertime(targetSpeedIncrement, ship->settings.ScoreSpeed_IncrementMultiplier);
        if (!(targetSpeedIncrement >
              static_cast<float>(SaturatingFloatToInt(ship->currentSpaceshipSpeed)))) {
            isSpeedIncreasing = false;
            ship->validToIncreaseSpeed = false;
        }
    }
}

void SpaceshipBaseState::UpdateSpeedOvertime(float speedIncreaseLimit, float multiplier) {
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    if (speedIncreaseLimit > ship->currentSpaceshipSpeed &&
        ship->currentSpaceshipSpeed < ship->settings.maxSpeed) {
        ship->currentSpaceshipSpeed += engine::Time::deltaTime * multiplier;
    }
}

}  // namespace game
