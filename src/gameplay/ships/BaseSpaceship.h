#pragma once
// What the player ship and the rival ship have in common: hearts, the shield ("Kavach"), heat
// ("burnOut"), bullet bursts, per-tag contact cooldowns and the references to the ship's model,
// animation controller and effects. The hooks are overridden by the ships to feed the HUD or to
// die.
//
// Clocks: the shield, bursts and cooldowns follow the engine's own time (Time::deltaTime and
// scaled waits), not the run clock, so they run on at full pace in the tutorial's slow motion.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/ISpaceship.h"
#include "gameplay/PlayerSettings.h"

namespace game {

class BaseSpaceship : public engine::Behaviour, public ISpaceship {
public:
    /// Heat at which the ship dies.
    static constexpr float kMaxBurnOut = 100.f;

    /// The ship's model; set when the ship starts, hidden at death.
    engine::Ref<engine::Transform> spaceshipModel;
    /// The model's animation controller (bool "Idle", triggers "Roll_Right" and "Roll_Left").
    engine::Ref<engine::Animator> anim;
    /// The shield's visual; its object is shown while the shield runs.
    engine::Ref<engine::Transform> shieldSphere;
    /// The ship's tuning (a copy of the registry's entry or the scene's own values).
    PlayerSettings settings;
    /// Muzzle points; bullets leave from the first two.
    std::vector<engine::Ref<engine::Transform>> gunPoints;
    engine::Ref<engine::ParticleSystem> VFX_CollectedStar;
    engine::Ref<engine::ParticleSystem> VFX_CollectedHeart;
    engine::Ref<engine::ParticleSystem> VFX_CollectedJala;
    engine::Ref<engine::ParticleSystem> VFX_SpeedLines;
    engine::Ref<engine::ParticleSystem> VFX_Explosion;
    /// Forward speed in world units per second; the world scrolls at this speed.
    float currentSpaceshipSpeed = 0.f;
    int heart = 0;
    /// Shield seconds left; the shield is up while this is above 0.
    float kavachTimer = 0.f;
    /// Heat, 0 and up; not clamped, so it may stand a little above 100.
    float burnOut = 0.f;
    /// Whether heat builds up; false until switched on.
    bool canIncreaseBurnOut = false;
    /// Per-tag cooldown flags.
    std::map<std::string, bool, std::less<>> cooldowns;
    /// The running shield routine, empty when none runs.
    engine::RoutineHandle kavachRoutine;

    bool IsKavachActive() const { return kavachTimer > 0.f; }

    /// Gives each contact tag that cools down its (cleared) flag now, so that the first contact
    /// of a kind in a run finds its entry made.
    BaseSpaceship();

    /// heart -= value while heart > 0; at 0 or below nothing changes.
    void DeductHeart(int value);
    /// heart += value, without a cap.
    void AddHeart(int value);
    /// Lengthens the shield; starts the shield routine when none runs.
    void AddKavach(int value);
    /// The heat step: burnOut += Time::deltaTime x burnOutRate while build-up is on, then the
    /// hooks (OnBurnOutMax on every step at or above 100).
    void AddBurnOut();
    /// burnOut -= value, not below 0, then OnBurnOutReduced.
    void ReduceBurnout(int value);
    /// A bullet burst of `duration` engine seconds: a volley every settings.fireRate.
    engine::Routine ShootBullets(float duration);
    /// The tag's flag; false for a tag never cooled.
    bool OnCooldown(std::string_view tag) const;
    /// Sets the tag's flag and clears it again after `t` engine seconds (0: the next frame).
    void StartCooldown(const std::string& tag, float t);
    engine::Routine Cooldown(std::string tag, float t);

    // ---- Hooks, empty here.
    virtual void OnKavachTick(float timer) { (void)timer; }
    virtual void OnBurnOutTick(float currentBurnOut) { (void)currentBurnOut; }
    virtual void OnBurnOutReduced(float currentBurnOut) { (void)currentBurnOut; }
    virtual void OnBurnOutMax() {}
    virtual void OnBulletTick(float timeRemaining) { (void)timeRemaining; }

    // ---- ISpaceship.
    float GetCurrentSpaceshipSpeed() const override { return currentSpaceshipSpeed; }
    const std::vector<engine::Ref<engine::Transform>>* GetGunPoints() const override {
        return &gunPoints;
    }
    const PlayerSettings* GetSettings() const override { return &settings; }
    void OnHitByBullet() override { DeductHeart(1); }

protected:
    engine::Routine KavachRoutine();
    void ShowShield(bool show);
};

}  // namespace game
