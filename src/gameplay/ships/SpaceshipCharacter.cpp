#include "gameplay/ships/SpaceshipCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/Handheld.h"
#include "engine/physics/Collider.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "gameplay/HudCalls.h"
#include "gameplay/PoolManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void SpaceshipCharacter::Awake() {
    Instance.reset(this);
    engine::EventBroadcaster::AddListener(EventVariables::updateBurnOut, this,
                                          [this](bool on) { BurnOutUpdateStatus(on); });
    listening_ = true;
}

void SpaceshipCharacter::Start() {
    anim.reset(GetComponentInChildren<engine::Animator>());
    stateManager.reset(GetComponentInChildren<SpaceshipStateManager>());
    if (SpaceshipStateManager* sm = stateManager.get()) {
        spaceshipModel.reset(&sm->transform());
        gunPoints = sm->modelGunPoints;
    }
    heart = settings.heartValue;
    burnOut = static_cast<float>(settings.initBurnOut);
}

void SpaceshipCharacter::OnDestroy() {
    StopListening();
    if (Instance.get() == this) Instance.reset();
}

void SpaceshipCharacter::StopListening() {
    if (listening_) engine::EventBroadcaster::RemoveListener(EventVariables::updateBurnOut, this);
    listening_ = false;
}

glm::vec3 SpaceshipCharacter::GetCurrentPosition() {
    currentPosition = transform().position();
    return currentPosition;
}

void SpaceshipCharacter::BurnOutUpdateStatus(bool canIncrease) {
    canIncreaseBurnOut = canIncrease;
}

void SpaceshipCharacter::SetRawInput(float value) {
    rawInput = value;
    if (TutorialManager* tm = TutorialManager::Get()) {
        if (value < -kRollInputThreshold) tm->movedLeft = true;
        if (value > kRollInputThreshold) tm->movedRight = true;
    }
}

void SpaceshipCharacter::TriggerRoll(float input) {
    if (std::fabs(input) < kRollInputThreshold) return;
    if (TutorialManager* tm = TutorialManager::Get()) tm->rolled = true;
    isRolling = true;
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->rollState);
}

void SpaceshipCharacter::AddNearMiss(int value) {
    if (TutorialManager* tm = TutorialManager::Get()) tm->nearMissed = true;
    nearMiss += value;
    HudCalls::SetText_NearMiss(nearMiss);
    if (ScoreManager* score = ScoreManager::Instance.get()) {
        score->currentScoreMultiplier += 1;
        score->SetScoreMultiplier(score->currentScoreMultiplier, settings.scoreMultiplierDuration);
    }
}

void SpaceshipCharacter::DeductNearMiss() {
    nearMiss = std::max(0, nearMiss - 1);
    HudCalls::SetText_NearMiss(nearMiss);
}

void SpaceshipCharacter::GameOver() {
    StopListening();
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->deadState);
}

void SpaceshipCharacter::AddKavach(int value) {
    kavachTimer += static_cast<float>(value);
    if (!kavachRoutine.IsRunning()) kavachRoutine = StartCoroutine(KavachRoutine());
}

engine::Routine SpaceshipCharacter::KavachRoutine() {
    if (engine::Transform* sphere = shieldSphere.get()) sphere->gameObject().SetActive(true);
    while (kavachTimer > 0.f) {
        kavachTimer -= engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    kavachTimer = 0.f;
    if (engine::Transform* sphere = shieldSphere.get()) sphere->gameObject().SetActive(false);
    kavachRoutine = {};
}

void SpaceshipCharacter::AddBurnOut() {
    if (!canIncreaseBurnOut) return;
    burnOut += engine::Time::deltaTime * static_cast<float>(settings.burnOutRate);
    HudCalls::SetText_Heat(burnOut);
    if (burnOut >= kMaxBurnOut) GameOver();
}

void SpaceshipCharacter::ReduceBurnout(int value) {
    burnOut = std::max(0.f, burnOut - static_cast<float>(value));
    HudCalls::SetText_Heat(std::trunc(burnOut));
}

void SpaceshipCharacter::DeductHeart(int value) {
    if (heart > 0) {
        heart -= value;
        HudCalls::UpdateHeartsUI(heart);
    } else {
        GameOver();
    }
}

void SpaceshipCharacter::AddHeart(int value) {
    heart += value;
    HudCalls::UpdateHeartsUI(heart);
}

engine::Routine SpaceshipCharacter::ShootBullets(float duration) {
    float elapsedTime = 0.f;
    float fireRateTimer = 0.f;
    while (elapsedTime <= duration) {
        elapsedTime += engine::Time::deltaTime;
        fireRateTimer += engine::Time::deltaTime;
        if (fireRateTimer >= settings.fireRate) {
            // No gun points given: the pool fires from the player ship's, or not at all.
            if (PoolManager* pools = PoolManager::Instance.get()) pools->SpawnBullets(nullptr);
            fireRateTimer = 0.f;
        }
        co_await engine::NextFrame();
    }
}

bool SpaceshipCharacter::OnCooldown(std::string_view tag) const {
    auto it = cooldowns.find(tag);
    return it != cooldowns.end() && it->second;
}

void SpaceshipCharacter::StartCooldown(const std::string& tag, float t) {
    cooldowns[tag] = true;
    StartCoroutine(Cooldown(tag, t));
}

engine::Routine SpaceshipCharacter::Cooldown(std::string tag, float t) {
    co_await engine::WaitForSeconds(t);
    cooldowns[tag] = false;
}

void SpaceshipCharacter::ShakeCamera() {
    if (SpaceshipCameraEffects* fx = SpaceshipCameraEffects::Instance.get())
        fx->ShakeCamera(fx->cameraShakeIntensity, fx->cameraShakeduration);
}

void SpaceshipCharacter::OnTriggerEnter(engine::Collider& other) {
    HandleContact(other.tag(), other.gameObject());
}

void SpaceshipCharacter::HandleContact(std::string_view tag, engine::GameObject& other) {
    if (TutorialManager* tm = TutorialManager::Get()) tm->collected = true;

    if (tag == "C_Heart") {
        if (OnCooldown(tag) || !VFX_CollectedHeart) return;
        VFX_CollectedHeart->Play();
        engine::Destroy(other);
        if (heart < settings.heartValue) AddHeart(1);
        StartCooldown(std::string(tag), 0.2f);
    } else if (tag == "C_Star") {
        if (OnCooldown(tag) || !VFX_CollectedStar) return;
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
        AddKavach(static_cast<int>(settings.kavachValue));
        engine::Destroy(other);
        StartCooldown(std::string(tag), 0.f);
    } else if (tag == "Obstacle") {
        if (OnCooldown(tag) || IsKavachActive()) return;
        engine::Handheld::Vibrate();
        if (ScoreManager* score = ScoreManager::Instance.get()) score->ResetMultiplier();
        ShakeCamera();
        DeductNearMiss();
        DeductHeart(1);
        StartCooldown(std::string(tag), 0.5f);
    } else if (tag == "C_Bullet") {
        if (OnCooldown(tag)) return;
        StartCoroutine(ShootBullets(settings.fireDuration));
        engine::Destroy(other);
        StartCooldown(std::string(tag), settings.fireDuration);
    } else if (tag == "NearMiss") {
        AddNearMiss(1);
    } else if (tag == "C_Jala") {
        if (OnCooldown(tag) || !VFX_CollectedJala) return;
        VFX_CollectedJala->Play();
        ReduceBurnout(settings.jalaValue);
        engine::Destroy(other);
        StartCooldown(std::string(tag), 0.2f);
    }
}

}  // namespace game
