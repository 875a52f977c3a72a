/*
 * Keeps the older ship's hearts, heat, shield time and cooldowns, and runs its timed effects as
 * coroutines. Trigger contacts go to the shared tag table, which calls back into the operations
 * here; those change the fields and pass hearts and heat on to the HUD. Death is left to the state
 * machine.
 */
#include "gameplay/ships/SpaceshipCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "gameplay/HudCalls.h"
#include "gameplay/PoolManager.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void SpaceshipCharacter::Awake() {
    Wake();
}

void SpaceshipCharacter::Start() {
    TakeModelAndTuning();
}

void SpaceshipCharacter::OnDestroy() {
    Forget();
}

void SpaceshipCharacter::GameOver() {
    StopListening();
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->deadState);
}

// A pick-up during an active shield only lengthens the timer: 2 s left plus 5 gives 7. A second
// routine would count the same timer down twice per frame.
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
    // The last step usually overshoots, for example 0.01 - 0.02 = -0.01, and that remainder would
    // shorten the next shield.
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

// Sets no upper limit itself; HandleContact asks for a heart only below settings.heartValue.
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
            // Time past the interval is dropped, so shots fall on frames: with a fireRate of 0.1
            // and 0.04 s frames, one comes every third frame, 0.12 s apart.
            fireRateTimer = 0.f;
        }
        co_await engine::NextFrame();
    }
}

// A tag that has never been on cooldown has no entry and counts as ready.
bool SpaceshipCharacter::OnCooldown(std::string_view tag) const {
    auto it = cooldowns.find(tag);
    return it != cooldowns.end() && it->second;
}

void SpaceshipCharacter::StartCooldown(const std::string& tag, float t) {
    cooldowns[tag] = true;
    StartCoroutine(Cooldown(tag, t));
}

// The tag is taken by value because the routine outlives the caller's string; a reference would
// dangle after the wait.
engine::Routine SpaceshipCharacter::Cooldown(std::string tag, float t) {
    co_await engine::WaitForSeconds(t);
    cooldowns[tag] = false;
}

void SpaceshipCharacter::OnTriggerEnter(engine::Collider& other) {
    HandleContact(other.tag(), other.gameObject());
}

}  // namespace game
