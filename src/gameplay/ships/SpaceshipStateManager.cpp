/*
 * Owns the three state objects and passes engine callbacks to whichever one the current pointer
 * names. Until Start that pointer is null and the forwarded calls do nothing.
 */
#include "gameplay/ships/SpaceshipStateManager.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace game {

void SpaceshipStateManager::Start() {
    // Both lookups must come before the first OnEnter, whose Init copies them into the state.
    character.reset(GetComponentInParent<PlayableSpaceship>());
    playerCamera.reset(GetComponentInParent<SpaceshipCameraEffects>());
    currentState_ = &moveState;
    moveState.OnEnter(*this);
}

void SpaceshipStateManager::Update() {
    if (currentState_) currentState_->OnUpdate(*this);
}

void SpaceshipStateManager::FixedUpdate() {
    if (currentState_) currentState_->OnFixedUpdate(*this);
}

void SpaceshipStateManager::LateUpdate() {
    if (currentState_) currentState_->OnLateUpdate(*this);
}

void SpaceshipStateManager::OnDisable() {
    if (currentState_) currentState_->OnExit(*this);
}

void SpaceshipStateManager::OnDestroy() {
    if (currentState_) currentState_->OnExit(*this);
}

void SpaceshipStateManager::HandleInput() {
    if (currentState_) currentState_->OnHandleInput(*this);
}

void SpaceshipStateManager::ChangeState(SpaceshipBaseState& newState) {
    if (currentState_ == &newState) return;
    if (currentState_ == &deadState) {
        engine::log::Debug(std::string("SpaceshipStateManager: the ship is dead, ") +
                          newState.Name() + " refused");
        return;
    }
    if (currentState_) currentState_->OnExit(*this);
    // The pointer moves between exit and entry: the old state leaves while still current, and the
    // new state's OnEnter logs the name it reads from currentState().
    currentState_ = &newState;
    newState.OnEnter(*this);
}

}  // namespace game
