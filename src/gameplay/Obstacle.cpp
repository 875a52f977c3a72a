/*
 * Runs a shot obstacle through explosion and reset. A bullet's trigger contact sets the flag,
 * switches the parts off, plays the effect and starts a routine that waits, restores the parts and
 * deactivates the object. OnEnable does the same restoring, which covers an obstacle taken back
 * before the routine finished.
 */
#include "gameplay/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"

namespace game {

void Obstacle::SetParts(bool on) {
    if (engine::Behaviour* model = obj_Model.get()) model->SetEnabled(on);
    if (engine::Collider* collider = obj_Model_Collider.get()) collider->SetEnabled(on);
    if (engine::GameObject* zones = obj_Model_NearMissColliders.get()) zones->SetActive(on);
}

// An effect sharing the obstacle's own object cannot be hidden with SetActive, as that would
// switch off the obstacle itself; it is stopped and cleared instead.
void Obstacle::ShowExplosion(bool show) {
    engine::ParticleSystem* vfx = vfx_Explosion.get();
    if (!vfx) return;
    engine::GameObject& effect = vfx->gameObject();
    // An effect on its own object is shown only while it plays, so an obstacle placed or put
    // away never touches it.
    if (&effect != &gameObject())
        effect.SetActive(show);
    else if (!show && !vfx->isStopped())
        vfx->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void Obstacle::OnEnable() {
    SetParts(true);
    nearMissTriggered = false;
    ShowExplosion(false);
}

void Obstacle::OnDisable() {
    // The engine has ended DisableAfterVfx by now; OnEnable makes the obstacle whole again.
    nearMissTriggered = false;
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (nearMissTriggered || !other.CompareTag("Bullet") || !isShootable) return;
    // Set first, so a second bullet during the explosion is turned away by the check above.
    nearMissTriggered = true;
    engine::log::Debug("Metriod triggered with Bullet, Destroyed");
    if (engine::ParticleSystem* vfx = vfx_Explosion.get()) {
        if (AudioManager* audio = AudioManager::Instance.get())
            audio->PlaySound(audio->SFX_ObstacleDestroy);
        engine::log::Debug("**$$ Disabling Obstacles");
        SetParts(false);
        ShowExplosion(true);
        vfx->Play();
        StartCoroutine(DisableAfterVfx());
        return;
    }
    SetParts(false);
    gameObject().SetActive(false);
}

engine::Routine Obstacle::DisableAfterVfx() {
    if (engine::ParticleSystem* vfx = vfx_Explosion.get())
        co_await engine::WaitForSeconds(vfx->startLifetime);
    engine::log::Debug("**$$ Enabling Obstacles");
    // Restored before the deactivation, because disabling the object ends this routine.
    SetParts(true);
    nearMissTriggered = false;
    gameObject().SetActive(false);
}

}  // namespace game
