/*
 * Carries out steering input, rolls, near misses and touched objects for both ship classes,
 * reaching the concrete ship by a static cast instead of virtual calls. A contact is looked up by
 * its tag; branches with a cooldown test it before any effect, so a refused pick-up stays in the
 * scene. Counters, timers and flags live on the ship, while score, HUD, camera and tutorial are
 * told as they change. Wake registers a listener that refers to the ship, so Forget must run
 * before the ship goes away.
 */
#include "gameplay/ships/PlayerShipSteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Handheld.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/AudioManager.h"
#include "foundation/EventVariables.h"
#include "gameplay/HudCalls.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipCharacter.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

template <class Ship>
void PlayerShipSteps<Ship>::Wake() {
    Ship& ship = self();
    Ship::Instance.reset(&ship);
    // The ship's address is the key StopListening later removes by. The lambda holds a plain
    // reference, so a listener left behind would call into a destroyed ship.
    engine::EventBroadcaster::AddListener(EventVariables::updateBurnOut, &ship,
                                          [&ship](bool on) { ship.BurnOutUpdateStatus(on); });
    listening_ = true;
}

template <class Ship>
void PlayerShipSteps<Ship>::TakeModelAndTuning() {
    Ship& ship = self();
    ship.anim.reset(ship.template GetComponentInChildren<engine::Animator>());
    ship.stateManager.reset(ship.template GetComponentInChildren<SpaceshipStateManager>());
    // Without a state manager below the ship, the model and gun points keep their earlier values;
    // hearts and heat are still set.
    if (SpaceshipStateManager* sm = ship.stateManager.get()) {
        ship.spaceshipModel.reset(&sm->transform());
        ship.gunPoints = sm->modelGunPoints;
    }
    ship.heart = ship.settings.heartValue;
    ship.burnOut = static_cast<float>(ship.settings.initBurnOut);
}

template <class Ship>
void PlayerShipSteps<Ship>::Forget() {
    StopListening();
    // Another ship may have woken since and taken Instance, and that one must stay.
    if (Ship::Instance.get() == &self()) Ship::Instance.reset();
}

template <class Ship>
void PlayerShipSteps<Ship>::StopListening() {
    // The flag lets this run twice: SpaceshipCharacter::GameOver stops listening, and Forget comes
    // through here again on destroy.
    if (listening_) engine::EventBroadcaster::RemoveListener(EventVariables::updateBurnOut, &self());
    listening_ = false;
}

template <class Ship>
glm::vec3 PlayerShipSteps<Ship>::GetCurrentPosition() {
    Ship& ship = self();
    ship.currentPosition = ship.transform().position();
    return ship.currentPosition;
}

template <class Ship>
void PlayerShipSteps<Ship>::BurnOutUpdateStatus(bool canIncrease) {
    self().canIncreaseBurnOut = canIncrease;
}

template <class Ship>
void PlayerShipSteps<Ship>::SetRawInput(float value) {
    self().rawInput = value;
    if (TutorialManager* tm = TutorialManager::Get()) {
        // Both tests are strict, so a value of exactly 0.3 marks neither direction, though
        // TriggerRoll accepts that magnitude.
        if (value < -kRollInputThreshold) tm->movedLeft = true;
        if (value > kRollInputThreshold) tm->movedRight = true;
    }
}

// The magnitude of the input only decides whether a roll is asked for. State_Roll::OnEnter takes
// the direction from the sign of rawInput.
template <class Ship>
void PlayerShipSteps<Ship>::TriggerRoll(float input) {
    if (std::fabs(input) < kRollInputThreshold) return;
    Ship& ship = self();
    if (ship.RollsRefused()) return;
    if (TutorialManager* tm = TutorialManager::Get()) tm->rolled = true;
    ship.isRolling = true;
    if (SpaceshipStateManager* sm = ship.stateManager.get()) sm->ChangeState(sm->rollState);
}

// The multiplier rises by 1 per call whatever the value: AddNearMiss(3) adds 3 to the counter but
// 1 to the multiplier.
template <class Ship>
void PlayerShipSteps<Ship>::AddNearMiss(int value) {
    Ship& ship = self();
    if (TutorialManager* tm = TutorialManager::Get()) tm->nearMissed = true;
    ship.nearMiss += value;
    HudCalls::SetText_NearMiss(ship.nearMiss);
    if (ScoreManager* score = ScoreManager::Instance.get()) {
        score->currentScoreMultiplier += 1;
        score->SetScoreMultiplier(score->currentScoreMultiplier,
                                  ship.settings.scoreMultiplierDuration);
    }
}

template <class Ship>
void PlayerShipSteps<Ship>::DeductNearMiss() {
    Ship& ship = self();
    // Never goes below 0: from 0, max(0, -1) gives 0.
    ship.nearMiss = std::max(0, ship.nearMiss - 1);
    HudCalls::SetText_NearMiss(ship.nearMiss);
}

template <class Ship>
void PlayerShipSteps<Ship>::ShakeCamera() {
    if (SpaceshipCameraEffects* fx = SpaceshipCameraEffects::Instance.get())
        fx->ShakeCamera(fx->cameraShakeIntensity, fx->cameraShakeduration);
}

template <class Ship>
void PlayerShipSteps<Ship>::HandleContact(std::string_view tag, engine::GameObject& other) {
    Ship& ship = self();
    if (TutorialManager* tm = TutorialManager::Get()) tm->collected = true;

    if (tag == "C_Heart") {
        if (ship.OnCooldown(tag) || !ship.VFX_CollectedHeart) return;
        ship.ContactSound(&AudioManager::SFX_Coll_Life);
        ship.VFX_CollectedHeart->Play();
        engine::Destroy(other);
        // A heart touched at full count is used up without a gain: with heartValue 3, 2 hearts
        // gain one and 3 do not.
        if (ship.heart < ship.settings.heartValue) ship.GainHeart();
        ship.StartCooldown(std::string(tag), 0.2f);
    } else if (tag == "C_Star") {
        if (ship.OnCooldown(tag) || !ship.VFX_CollectedStar) return;
        ship.ContactSound(&AudioManager::SFX_Coll_Star);
        ship.VFX_CollectedStar->Play();
        if (ScoreManager* score = ScoreManager::Instance.get())
            score->AddScore(ship.settings.starScoreValue);
        engine::Destroy(other);
        ship.StartCooldown(std::string(tag), 0.f);
    } else if (tag == "Walls") {
        // The shield is not asked here, so a wall ends the run even while it is active.
        if (ship.OnCooldown(tag)) return;
        ShakeCamera();
        ship.GameOver();
    } else if (tag == "C_Kavach") {
        if (ship.OnCooldown(tag)) return;
        ship.ContactSound(&AudioManager::SFX_Coll_Kavach);
        ship.AddKavach(static_cast<int>(ship.settings.kavachValue));
        engine::Destroy(other);
        ship.StartCooldown(std::string(tag), 0.f);
    } else if (tag == "Obstacle") {
        // Under the shield the hit leaves no trace, not even a cooldown, so the first obstacle
        // after the shield ends counts at once.
        if (ship.OnCooldown(tag) || ship.IsKavachActive()) return;
        ship.ContactSound(&AudioManager::SFX_ObstacleDestroy);
        engine::Handheld::Vibrate();
        if (ScoreManager* score = ScoreManager::Instance.get()) score->ResetMultiplier();
        ShakeCamera();
        DeductNearMiss();
        ship.LoseHeartToObstacle();
        // Cooldowns go by tag, not by object: a different obstacle touched within this half second
        // costs no second heart.
        ship.StartCooldown(std::string(tag), 0.5f);
    } else if (tag == "C_Bullet") {
        if (ship.OnCooldown(tag)) return;
        ship.ContactSound(&AudioManager::SFX_Coll_Bullet);
        ship.StartCoroutine(ship.ShootBullets(ship.settings.fireDuration));
        engine::Destroy(other);
        // Lasts as long as the burst, so another bullet pick-up is ignored meanwhile instead of
        // starting an overlapping burst.
        ship.StartCooldown(std::string(tag), ship.settings.fireDuration);
    } else if (tag == "NearMiss") {
        AddNearMiss(1);
    } else if (tag == "C_Jala") {
        if (ship.OnCooldown(tag) || !ship.VFX_CollectedJala) return;
        ship.ContactSound(&AudioManager::SFX_Coll_Jala);
        ship.VFX_CollectedJala->Play();
        ship.CoolHeat();
        engine::Destroy(other);
        ship.StartCooldown(std::string(tag), 0.2f);
    }
}

// The template bodies are in this source file, so these instantiations provide the code other
// sources link to. Another ship type would need its own line.
template class PlayerShipSteps<PlayableSpaceship>;
template class PlayerShipSteps<SpaceshipCharacter>;

}  // namespace game
