#include "gameplay/ships/State_Roll.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void State_Roll::OnEnter(SpaceshipStateManager& manager) {
    SpaceshipBaseState::OnEnter(manager);
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    ship->isRolling = true;
    rollDirection = ship->rawInput >= 0.f ? 1.f : -1.f;
    if (engine::Animator* a = ship->anim.get()) {
        a->SetTrigger(rollDirection > 0.f ? "Roll_Right" : "Roll_Left");
        a->SetBool("Idle", false);
    }
    if (SpaceshipCameraEffects* fx = playerCamera.get()) fx->StartCameraRollEffect(rollDirection);
    // On the ship, so the roll ends even while the model (the manager's object) is hidden.
    ship->StartCoroutine(RollRoutine(engine::Ref<SpaceshipStateManager>(&manager)));
}

engine::Routine State_Roll::RollRoutine(engine::Ref<SpaceshipStateManager> manager) {
    co_await engine::WaitForSeconds(kRollDuration);
    if (PlayableSpaceship* ship = player.get()) ship->isRolling = false;
    // The manager refuses to leave the death state, so a roll that outlives the ship ends here.
    if (SpaceshipStateManager* sm = manager.get()) sm->ChangeState(sm->moveState);
}

void State_Roll::OnFixedUpdate(SpaceshipStateManager& manager) {
    (void)manager;
    HandleRollMovement();
}

void State_Roll::HandleRollMovement() {
    PlayableSpaceship* ship = player.get();
    if (!ship) return;
    engine::Transform& t = ship->transform();
    glm::vec3 p = t.position();
    p.x += rollDirection * ship->settings.dashRollForce * engine::Time::deltaTime;
    t.SetPosition(p);
}

}  // namespace game
