/*
 * Steers the ship sideways while it is not rolling. Each physics step smooths the raw input into
 * one factor, which drives the camera tilt, the sideways movement and the model's bank, and then
 * adds heat.
 */
#include "gameplay/ships/State_Move.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fx/VirtualCamera.h"
#include "engine/util/Mathf.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void State_Move::OnEnter(SpaceshipStateManager& manager) {
    SpaceshipBaseState::OnEnter(manager);
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    ship->isRolling = false;
    // Only the entry that starts a run sets the forward speed. Coming back from a roll finds the
    // flag set and keeps the speed gained so far.
    if (GameplayManager* run = GameplayManager::Instance.get(); run && !run->isGamestarted) {
        run->isGamestarted = true;
        ship->currentSpaceshipSpeed = ship->settings.forwardSpeed;
    }
    if (engine::Animator* a = ship->anim.get()) a->SetBool("Idle", true);
}

void State_Move::OnFixedUpdate(SpaceshipStateManager& manager) {
    (void)manager;
    HandleMovement();
    if (PlayableSpaceship* ship = player.get()) ship->AddBurnOut();
}

void State_Move::HandleMovement() {
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    const float dt = engine::Time::deltaTime;
    strafingInputFactor = engine::Mathf::SmoothDamp(strafingInputFactor, ship->rawInput,
                                                    strafingVelocity, kSteeringSmoothTime, dt);
    if (SpaceshipCameraEffects* fx = playerCamera.get()) {
        if (engine::VirtualCamera* cam = fx->virtualCamera.get())
            cam->lens.dutch = -(strafingInputFactor * fx->cameraDutchThreshold);
    }
    engine::Transform& t = ship->transform();
    glm::vec3 p = t.position();
    // Movement uses the run clock while the smoothing uses engine time, so at a run delta of 0 the
    // ship stays in place but its bank still settles.
    p.x += strafingInputFactor * ship->settings.strafeSpeed * GameTime::deltaTime;
    t.SetPosition(p);
    // Smooths a second time, on the already smoothed factor: 0.5 aims at 0.5 x -52 = -26 degrees.
    currentZ = engine::Mathf::SmoothDamp(currentZ, strafingInputFactor * kBankPerInput, zVel,
                                         kBankSmoothTime, dt);
    if (engine::Transform* model = ship->spaceshipModel.get()) {
        model->SetRotation(
            glm::angleAxis(currentZ * engine::Mathf::Deg2Rad, glm::vec3(0.f, 0.f, 1.f)));
    }
}

}  // namespace game
