#pragma once
// The projectile: a pooled object (PoolManager's Bullets pool) that flies straight along its own
// forward axis from a gun point until it hits something or passes its range. Flight follows the
// engine's physics step (not the run clock).
//
// With withTrailVFX a hit or the range hides only the body and stops the trail; the object
// retires (deactivates) once the trail has died out. Without it the object retires at once.
//
// The pool hands out its copies in rotation, so a copy may be fired again while it still flies
// or while its trail still fades (its object still active, so no OnEnable): Fire re-arms it
// (hit flag cleared, body shown, trail restarted) so that it always flies.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

class Bullets : public engine::Behaviour {
public:
    /// Flight speed, world units per second.
    float speed = 700.f;
    /// Distance from the firing point at which the bullet is retired.
    float range = 2000.f;
    /// The visible body.
    engine::Ref<engine::GameObject> bulletObj;
    /// The trail; required on every bullet.
    engine::Ref<engine::ParticleSystem> trailVFX;
    /// Where the bullet was last fired.
    glm::vec3 startPos{0.f};
    /// Set when fired; stays set for the object's life.
    bool isFire = false;
    /// Set by a hit; cleared when the bullet is enabled or fired.
    bool hasCollided = false;
    /// The speed in use; set to `speed` when the object first starts.
    float currentBulletSpeed = 0.f;
    /// Use the trail: a hit hides only the body and the object retires when the trail is gone.
    bool withTrailVFX = false;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    /// Called by the pool right after it has enabled the bullet and put it on a gun point:
    /// records the start point and re-arms the bullet.
    void Fire();
    /// currentBulletSpeed = speed + (player ship speed - its forward speed), logged. Nothing in
    /// the game calls it, so bullets fly at `speed`.
    void UpdateSpeedOvertime();

private:
    /// With the trail: hides the body only; without: deactivates the whole bullet.
    void HideBullet();
    /// A hit on a ship (tag "Player" or "AI").
    void HitShip(engine::GameObject& ship);
    bool TrailAlive() const;
};

}  // namespace game
