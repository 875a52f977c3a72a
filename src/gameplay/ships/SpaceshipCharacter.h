#pragma once
// The older, stand-alone form of the player ship: one component that holds hearts, shield, heat,
// bursts and cooldowns itself instead of deriving from the ship base. It handles the player
// ship's contacts with the same cooldowns and drives the same state machine, with these
// differences:
//   - no sounds, and the shield's countdown tells the HUD nothing;
//   - an obstacle takes a heart through DeductHeart: at 1 heart the run goes on with 0, and the
//     next unshielded hit at 0 hearts ends it;
//   - a heart pick-up adds through AddHeart, a heat reducer through ReduceBurnout;
//   - its bursts fire from the player ship's gun points (none without a player ship);
//   - its heat step (AddBurnOut) is never called by the states, so its heat only ever falls.
// No scene of the game holds it; the debug HUD reads its tuning for its first texts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/ISpaceship.h"
#include "gameplay/PlayerSettings.h"
#include "gameplay/ships/PlayerShipSteps.h"

namespace game {

class AudioManager;
class SpaceshipStateManager;

class SpaceshipCharacter : public engine::Behaviour,
                           public ISpaceship,
                           public PlayerShipSteps<SpaceshipCharacter> {
public:
    static constexpr float kMaxBurnOut = 100.f;

    /// The last older ship to wake.
    static inline engine::Ref<SpaceshipCharacter> Instance;

    engine::Ref<SpaceshipStateManager> stateManager;
    engine::Ref<engine::Transform> spaceshipModel;
    engine::Ref<engine::Animator> anim;
    PlayerSettings settings;
    engine::Ref<engine::Transform> shieldSphere;
    std::vector<engine::Ref<engine::Transform>> gunPoints;
    float currentSpaceshipSpeed = 0.f;
    float rawInput = 0.f;
    float MinMaxDistance = 1100.f;
    glm::vec3 currentPosition{0.f};
    engine::Ref<engine::ParticleSystem> VFX_CollectedStar;
    engine::Ref<engine::ParticleSystem> VFX_CollectedHeart;
    engine::Ref<engine::ParticleSystem> VFX_CollectedJala;
    float burnOut = 0.f;
    int heart = 0;
    float kavachTimer = 0.f;
    int nearMiss = 0;
    bool isRolling = false;
    bool validToIncreaseSpeed = false;
    bool canIncreaseBurnOut = false;
    std::map<std::string, bool, std::less<>> cooldowns;
    engine::RoutineHandle kavachRoutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Stops hearing "updateBurnOut" and enters the death state (refused when already there).
    void GameOver();

    bool IsKavachActive() const { return kavachTimer > 0.f; }
    void AddKavach(int value);
    /// The heat step without hooks: heat shown on the HUD, death at 100.
    void AddBurnOut();
    /// burnOut -= value, not below 0; the HUD shows it cut to a whole number.
    void ReduceBurnout(int value);
    /// One heart less while there are any (the HUD shows it); at 0 or below the run ends.
    void DeductHeart(int value);
    void AddHeart(int value);
    /// A burst fired from the player ship's gun points.
    engine::Routine ShootBullets(float duration);
    bool OnCooldown(std::string_view tag) const;
    void StartCooldown(const std::string& tag, float t);
    engine::Routine Cooldown(std::string tag, float t);

    // ---- ISpaceship.
    float GetCurrentSpaceshipSpeed() const override { return currentSpaceshipSpeed; }
    const std::vector<engine::Ref<engine::Transform>>* GetGunPoints() const override {
        return &gunPoints;
    }
    const PlayerSettings* GetSettings() const override { return &settings; }
    /// Bullets hurt only the player ship of the run; the older ship takes no harm from them.
    void OnHitByBullet() override {}

private:
    friend class PlayerShipSteps<SpaceshipCharacter>;
    // The steps of the shared contact table that are this ship's own: it rolls even after
    // its death, plays no sounds, and takes hearts and heat through its own operations.
    bool RollsRefused() const { return false; }
    void ContactSound(engine::AudioClipPtr AudioManager::*) {}
    void GainHeart() { AddHeart(1); }
    void LoseHeartToObstacle() { DeductHeart(1); }
    void CoolHeat() { ReduceBurnout(settings.jalaValue); }
    engine::Routine KavachRoutine();
};

}  // namespace game
