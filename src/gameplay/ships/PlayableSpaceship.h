#pragma once
// The player's ship in the gameplay scene. It takes the steering value and rolls from the touch
// reader, handles every contact of the run by the other object's tag (pick-ups, obstacles, near
// misses, walls), feeds the HUD and the score keeper, and ends the run by entering the death
// state.
//
// Contact table (a contact whose tag is cooling is ignored, the pick-up staying in the world):
//   "C_Heart"   sound, effect, pick-up destroyed, +1 heart up to the tuning's hearts   0.2 s
//   "C_Star"    sound, effect, star points to the score keeper, destroyed          next frame
//   "Walls"     camera shake, death                                                     none
//   "C_Kavach"  sound, shield lengthened by the tuning's whole seconds, destroyed       0 s
//   "Obstacle"  (ignored while shielded) sound, vibration, multiplier reset, shake,
//               one near miss less, one heart less, death at 0 hearts                   0.5 s
//   "C_Bullet"  sound, a bullet burst, destroyed                           the burst's length
//   "NearMiss"  one near miss more (raises the multiplier)                              none
//   "C_Jala"    sound, effect, heat reduced (not below 0), destroyed                    0.2 s
// Pick-ups whose effect the ship lacks (no VFX_CollectedHeart, ...) are ignored.
//
// Death is final: once GameOver has run, rolls and contacts no longer change the ship's state.

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "gameplay/ships/BaseSpaceship.h"
#include "gameplay/ships/PlayerShipSteps.h"

namespace game {

class AudioManager;
class SpaceshipStateManager;

class PlayableSpaceship : public BaseSpaceship, public PlayerShipSteps<PlayableSpaceship> {
public:
    /// The ship of the current gameplay scene; the last to wake.
    static inline engine::Ref<PlayableSpaceship> Instance;

    /// The state machine on the ship's model.
    engine::Ref<SpaceshipStateManager> stateManager;
    /// The steering value, -1 .. 1, from the touch reader.
    float rawInput = 0.f;
    /// The lane limit on x (read by the touch reader and the HUD).
    float MinMaxDistance = 1100.f;
    /// The position last returned by GetCurrentPosition.
    glm::vec3 currentPosition{0.f};
    /// Near misses of this run, less one per obstacle hit, never below 0.
    int nearMiss = 0;
    /// True while the roll state runs.
    bool isRolling = false;
    /// Set by the score keeper when star points may have passed a speed-up threshold.
    bool validToIncreaseSpeed = false;
    /// Score thresholds (whole multiples of settings.ScoreSpeed_Threshold) whose speed-up has
    /// started in this run; a speed-up starts while the score has passed more of them.
    int speedThresholdsHandled = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Stops hearing "updateBurnOut" and enters the death state; later calls do nothing.
    void GameOver();
    /// Whether GameOver has run.
    bool isDead() const { return dead_; }

    void OnKavachTick(float timer) override;
    void OnBurnOutTick(float currentBurnOut) override;
    void OnBurnOutReduced(float currentBurnOut) override;
    void OnBurnOutMax() override;
    void OnBulletTick(float timeRemaining) override;
    void OnHitByBullet() override;

private:
    friend class PlayerShipSteps<PlayableSpaceship>;
    // The steps of the shared contact table that are this ship's own.
    /// A roll after death would bring the ship back to life.
    bool RollsRefused() const { return dead_; }
    void ContactSound(engine::AudioClipPtr AudioManager::*clip);
    void GainHeart();
    /// One heart less (not below 0), shown on the HUD; death at 0.
    void LoseHeartToObstacle();
    /// The tuning's heat reduction, not below 0, shown on the HUD cut to a whole number.
    void CoolHeat();
    bool dead_ = false;
};

}  // namespace game
