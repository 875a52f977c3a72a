/*
 * Keeps the hearts, shield, heat, bursts and cooldowns that ships share, and reports changes
 * through virtual hooks. Shield, bursts and cooldowns run as coroutines advanced by engine time,
 * while heat moves only when AddBurnOut or ReduceBurnout is called.
 */
#include "gameplay/ships/BaseSpaceship.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"
#include "gameplay/PoolManager.h"

namespace game {

void BaseSpaceship::DeductHeart(int value) {
    // The test comes before the subtraction, so 1 heart minus 2 leaves -1.
    if (heart > 0) heart -= value;
}

void BaseSpaceship::AddHeart(int value) {
    heart += value;
}

void BaseSpaceship::AddKavach(int value) {
    kavachTimer += static_cast<float>(value);
    // A running routine rereads kavachTimer each frame and so picks up the added seconds; a second
    // one would drain the timer twice as fast.
    if (!kavachRoutine.IsRunning()) kavachRoutine = StartCoroutine(KavachRoutine());
}

void BaseSpaceship::ShowShield(bool show) {
    if (engine::Transform* sphere = shieldSphere.get()) sphere->gameObject().SetActive(show);
}

engine::Routine BaseSpaceship::KavachRoutine() {
    ShowShield(true);
    while (kavachTimer > 0.f) {
        kavachTimer -= engine::Time::deltaTime;
        OnKavachTick(kavachTimer);
        co_await engine::NextFrame();
    }
    // The last step usually overshoots below zero, and a leftover would shorten the next shield.
    kavachTimer = 0.f;
    ShowShield(false);
    kavachRoutine = {};
}

void BaseSpaceship::AddBurnOut() {
    if (!canIncreaseBurnOut) return;
    burnOut += engine::Time::deltaTime * static_cast<float>(settings.burnOutRate);
    OnBurnOutTick(burnOut);
    if (burnOut >= kMaxBurnOut) OnBurnOutMax();
}

void BaseSpaceship::ReduceBurnout(int value) {
    burnOut -= static_cast<float>(value);
    if (burnOut < 0.f) burnOut = 0.f;
    OnBurnOutReduced(burnOut);
}

engine::Routine BaseSpaceship::ShootBullets(float duration) {
    float elapsedTime = 0.f;
    float fireRateTimer = 0.f;
    while (elapsedTime <= duration) {
        elapsedTime += engine::Time::deltaTime;
        fireRateTimer += engine::Time::deltaTime;
        // The last report of a burst can be negative, as elapsedTime has already been advanced.
        OnBulletTick(duration - elapsedTime);
        if (fireRateTimer >= settings.fireRate) {
            engine::log::Debug("Ship is shooting bullets");
            if (AudioManager* audio = AudioManager::Instance.get())
                audio->PlaySound(audio->SFX_BulletShooting);
            // A ship without muzzle points of its own fires from the player ship's.
            if (PoolManager* pools = PoolManager::Instance.get())
                pools->SpawnBullets(gunPoints.empty() ? nullptr : &gunPoints);
            // Time past the interval is dropped: at a fireRate of 0.1 and frames of 0.04 s,
            // volleys come every 0.12 s.
            fireRateTimer = 0.f;
        }
        co_await engine::NextFrame();
    }
}

BaseSpaceship::BaseSpaceship() {
    for (const char* tag : {"C_Heart", "C_Star", "C_Kavach", "Obstacle", "C_Bullet", "C_Jala"})
        cooldowns.emplace(tag, false);
}

bool BaseSpaceship::OnCooldown(std::string_view tag) const {
    // The map's transparent comparison finds a string_view without building a std::string.
    auto it = cooldowns.find(tag);
    return it != cooldowns.end() && it->second;
}

void BaseSpaceship::StartCooldown(const std::string& tag, float t) {
    cooldowns[tag] = true;
    StartCoroutine(Cooldown(tag, t));
}

// The tag is taken by value because the routine still needs it after the wait, when the caller's
// string may be gone.
engine::Routine BaseSpaceship::Cooldown(std::string tag, float t) {
    co_await engine::WaitForSeconds(t);
    cooldowns[tag] = false;
}

}  // namespace game
