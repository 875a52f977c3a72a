/*
 * Moves a projectile in fixed steps and ends its flight on a hit or at its range. Fire arms it,
 * FixedUpdate moves it, and the contact callbacks set hasCollided, which stops the movement. All
 * endings go through HideBullet; with a trail, the object stays active after that until
 * FixedUpdate finds the trail dead.
 */
#include "gameplay/Bullets.h"

#include <glm/geometric.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "gameplay/ISpaceship.h"

namespace game {

void Bullets::Start() {
    currentBulletSpeed = speed;
}

void Bullets::OnEnable() {
    // The previous flight may have ended with the body hidden and the hit flag set, so both are
    // reset before reuse.
    if (engine::GameObject* body = bulletObj.get()) body->SetActive(true);
    hasCollided = false;
    if (engine::ParticleSystem* trail = trailVFX.get()) trail->gameObject().SetActive(withTrailVFX);
}

// A missing trail counts as dead, so with withTrailVFX set FixedUpdate would retire the object at
// its next step.
bool Bullets::TrailAlive() const {
    const engine::ParticleSystem* trail = trailVFX.get();
    return trail && trail->IsAlive(false);
}

void Bullets::Fire() {
    isFire = true;
    // Range is measured from here, so the bullet must already stand on its gun point when this
    // runs.
    startPos = transform().position();
    hasCollided = false;
    if (engine::GameObject* body = bulletObj.get()) body->SetActive(true);
    if (engine::ParticleSystem* trail = trailVFX.get()) {
        trail->gameObject().SetActive(withTrailVFX);
        if (withTrailVFX) {
            // A fading trail (or one left behind at the old position) starts afresh here.
            trail->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            trail->Play(false);
        }
    }
}

void Bullets::FixedUpdate() {
    if (isFire && !hasCollided) {
        engine::Transform& t = transform();
        // Example: at 700 units per second and a step of 0.02 s the bullet moves 14 units per
        // step. The range of 2000 is then reached at step 143, at 2002 units, since the test
        // follows the move.
        t.SetPosition(t.position() +
                      t.forward() * (currentBulletSpeed * engine::Time::fixedDeltaTime));
        if (glm::distance(startPos, t.position()) >= range) {
            HideBullet();
            // Without a trail HideBullet has just deactivated the object, so the trail handling
            // below no longer applies.
            if (!gameObject().activeInHierarchy()) return;
            if (engine::ParticleSystem* trail = trailVFX.get(); trail && trail->isEmitting())
                trail->Stop(false);
        }
    }
    // After a hit the bullet stands still. Only emission is stopped, so particles already released
    // can fade out.
    if (hasCollided && TrailAlive()) {
        engine::ParticleSystem* trail = trailVFX.get();
        if (trail->isEmitting()) trail->Stop(false);
    }
    // With a trail this is where the object is retired, whether a hit or the range ended the
    // flight.
    if (withTrailVFX && !TrailAlive()) gameObject().SetActive(false);
}

void Bullets::HideBullet() {
    if (withTrailVFX) {
        if (engine::GameObject* body = bulletObj.get()) body->SetActive(false);
        return;
    }
    gameObject().SetActive(false);
}

void Bullets::HitShip(engine::GameObject& ship) {
    hasCollided = true;
    // A tagged object without an ISpaceship component still stops the bullet; it just receives no
    // hit call.
    if (ISpaceship* target = ship.GetComponent<ISpaceship>()) target->OnHitByBullet();
    HideBullet();
}

void Bullets::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Obstacle")) {
        hasCollided = true;
        HideBullet();
    } else if (other.CompareTag("AI")) {
        engine::log::Debug("Player is shooting at AI");
        HitShip(other.gameObject());
    } else if (other.CompareTag("Player")) {
        engine::log::Debug("AI is shooting at Player");
        HitShip(other.gameObject());
    }
}

// Obstacles count through triggers and solid contacts alike, while ships are handled in the
// trigger callback only.
void Bullets::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Obstacle")) {
        hasCollided = true;
        HideBullet();
    }
}

void Bullets::UpdateSpeedOvertime() {
    const engine::GameObject* player = engine::FindWithTag("Player");
    const ISpaceship* ship = player ? player->GetComponent<ISpaceship>() : nullptr;
    if (!ship) return;
    const float shipSpeed = ship->GetCurrentSpaceshipSpeed();
    const PlayerSettings* settings = ship->GetSettings();
    const float forward = settings ? settings->forwardSpeed : 0.f;
    // Example: with speed 700, a ship at 120 and a forwardSpeed of 100, the result is 720. Without
    // settings the forward speed counts as 0, which gives 820; without a ship the old value stays.
    currentBulletSpeed = speed + (shipSpeed - forward);
    engine::log::Debug(
        "Current Speed bullet: " + engine::DumpJson(nlohmann::json(currentBulletSpeed)) +
        " | Current Speed Ship: " + engine::DumpJson(nlohmann::json(shipSpeed)));
}

}  // namespace game
