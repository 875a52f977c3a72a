#include "gameplay/ships/PlayableSpaceship.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Handheld.h"
#include "engine/physics/Collider.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/AudioManager.h"
#include "foundation/EventVariables.h"
#include "gameplay/HudCalls.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

namespace {

void PlaySfx(engine::AudioClipPtr AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(audio->*clip);
}

}  // namespace

void PlayableSpaceship::Awake() {
    Instance.reset(this);
    engine::EventBroadcaster::AddListener(EventVariables::updateBurnOut, this,
                                          [this](bool on) { BurnOutUpdateStatus(on); });
    listening_ = true;
}

void PlayableSpaceship::Start() {
    anim.reset(GetComponentInChildren<engine::Animator>());
    stateManager.reset(GetComponentInChildren<SpaceshipStateManager>());
    if (SpaceshipStateManager* sm = stateManager.get()) {
        spaceshipModel.reset(&sm->transform());
        gunPoints = sm->modelGunPoints;
    }
    heart = settings.heartValue;
    burnOut = static_cast<float>(settings.initBurnOut);
}

void PlayableSpaceship::OnDestroy() {
    StopListening();
    if (Instance.get() == this) Instance.reset();
}

void PlayableSpaceship::StopListening() {
    if (listening_) engine::EventBroadcaster::RemoveListener(EventVariables::updateBurnOut, this);
    listening_ = false;
}

glm::vec3 PlayableSpaceship::GetCurrentPosition() {
    currentPosition = transform().position();
    return currentPosition;
}

void PlayableSpaceship::BurnOutUpdateStatus(bool canIncrease) {
    canIncreaseBurnOut = canIncrease;
}

void PlayableSpaceship::SetRawInput(float value) {
    rawInput = value;
    if (TutorialManager* tm = TutorialManager::Get()) {
        if (value < -kRollInputThreshold) tm->movedLeft = true;
        if (value > kRollInputThreshold) tm->movedRight = true;
    }
}

void PlayableSpaceship::TriggerRoll(float input) {
    if (std::fabs(input) < kRollInputThreshold) return;
    // A double tap that arrives after death must not bring the ship back to life.
    if (dead_) return;
    if (TutorialManager* tm = TutorialManager::Get()) tm->rolled = true;
    isRolling = true;
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->rollState);
}

void PlayableSpaceship::AddNearMiss(int value) {
    if (TutorialManager* tm = TutorialManager::Get()) tm->nearMissed = true;
    nearMiss += value;
    HudCalls::SetText_NearMiss(nearMiss);
    if (ScoreManager* score = ScoreManager::Instance.get()) {
        score->currentScoreMultiplier += 1;
        score->SetScoreMultiplier(score->currentScoreMultiplier, settings.scoreMultiplierDuration);
    }
}

void PlayableSpaceship::DeductNearMiss() {
    nearMiss = std::max(0, nearMiss - 1);
    HudCalls::SetText_NearMiss(nearMiss);
}

void PlayableSpaceship::GameOver() {
    StopListening();
    if (dead_) return;
    dead_ = true;
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->deadState);
}

void PlayableSpaceship::ShakeCamera() {
    if (SpaceshipCameraEffects* fx = SpaceshipCameraEffects::Instance.get())
        fx->ShakeCamera(fx->cameraShakeIntensity, fx->cameraShakeduration);
}

void PlayableSpaceship::OnTriggerEnter(engine::Collider& other) {
    HandleContact(other.tag(), other.gameObject());
}

void PlayableSpaceship::HandleContact(std::string_view tag, engine::GameObject& other) {
    if (TutorialManager* tm = TutorialManager::Get()) tm->collected = true;

    if (tag == "C_Heart") {
        if (OnCooldown(tag) || !VFX_CollectedHeart) return;
        PlaySfx(&AudioManager::SFX_Coll_Life);
        VFX_CollectedHeart->Play();
        engine::Destroy(other);
        if (heart < settings.heartValue) {
            heart += 1;
            HudCalls::UpdateHeartsUI(heart);
        }
        StartCooldown(std::string(tag), 0.2f);
    } else if (tag == "C_Star") {
        if (OnCooldown(tag) || !VFX_CollectedStar) return;
        PlaySfx(&AudioManager::SFX_Coll_Star);
        VFX_CollectedStar->Play();
        if (ScoreManager* score = ScoreManager::Instance.get())
            score->AddScore(settings.starScoreValue);
        engine::Destroy(other);
        StartCooldown(std::string(tag), 0.f);
    } else if (tag == "Walls") {
        if (OnCooldown(tag)) return;
        ShakeCamera();
        GameOver();
    } else if (tag == "C_Kavach") {
        if (OnCooldown(tag)) return;
        PlaySfx(&AudioManager::SFX_Coll_Kavach);
        AddKavach(static_cast<int>(settings.kavachValue));
        engine::Destroy(other);
        StartCooldown(std::string(tag), 0.f);
    } else if (tag == "Obstacle") {
        if (OnCooldown(tag) || IsKavachActive()) return;
        PlaySfx(&AudioManager::SFX_ObstacleDestroy);
        engine::Handheld::Vibrate();
        if (ScoreManager* score = ScoreManager::Instance.get()) score->ResetMultiplier();
        ShakeCamera();
        DeductNearMiss();
        if (heart > 0) heart -= 1;
        HudCalls::UpdateHeartsUI(heart);
        if (heart <= 0) GameOver();
        StartCooldown(std::string(tag), 0.5f);
    } else if (tag == "C_Bullet") {
        if (OnCooldown(tag)) return;
        PlaySfx(&AudioManager::SFX_Coll_Bullet);
        StartCoroutine(ShootBullets(settings.fireDuration));
        engine::Destroy(other);
        StartCooldown(std::string(tag), settings.fireDuration);
    } else if (tag == "NearMiss") {
        AddNearMiss(1);
    } else if (tag == "C_Jala") {
        if (OnCooldown(tag) || !VFX_CollectedJala) return;
        PlaySfx(&AudioManager::SFX_Coll_Jala);
        VFX_CollectedJala->Play();
        burnOut = std::max(0.f, burnOut - static_cast<float>(settings.jalaValue));
        OnBurnOutReduced(burnOut);
        HudCalls::SetText_Heat(std::trunc(burnOut));
        engine::Destroy(other);
        StartCooldown(std::string(tag), 0.2f);
    }
}

void PlayableSpaceship::OnKavachTick(float timer) {
    HudCalls::SetText_Kavach(timer);
}

void PlayableSpaceship::OnBurnOutTick(float currentBurnOut) {
    HudCalls::SetText_Heat(currentBurnOut);
}

void PlayableSpaceship::OnBurnOutReduced(float currentBurnOut) {
    HudCalls::SetText_Heat(std::trunc(currentBurnOut));
}

void PlayableSpaceship::OnBurnOutMax() {
    GameOver();
}

void PlayableSpaceship::OnBulletTick(float timeRemaining) {
    HudCalls::SetText_Bullet(timeRemaining);
}

void PlayableSpaceship::OnHitByBullet() {
    DeductHeart(1);
    HudCalls::UpdateHeartsUI(heart);
    if (heart <= 0) GameOver();
}

}  // namespace game
