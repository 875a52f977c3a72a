/*
 * Keeps one current state and passes the frame and physics steps to it; until Start there is none,
 * hence the null checks.
 */
#include "gameplay/ships/NP_StateManager.h"

#include "engine/core/GameObject.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

void NP_StateManager::Start() {
    npSpaceship.reset(GetComponentInParent<NonPlayableSpaceship>());
    currentState_ = &moveState;
    moveState.OnEnter(*this);
}

void NP_StateManager::Update() {
    if (currentState_) currentState_->OnUpdate(*this);
}

void NP_StateManager::FixedUpdate() {
    if (currentState_) currentState_->OnFixedUpdate(*this);
}

void NP_StateManager::OnDisable() {
    if (currentState_) currentState_->OnExit(*this);
}

void NP_StateManager::OnDestroy() {
    // This can follow OnDisable, so a state's exit must bear running twice.
    if (currentState_) currentState_->OnExit(*this);
}

void NP_StateManager::ChangeState(NP_BaseState& newState) {
    if (currentState_ == &newState) return;
    if (currentState_) currentState_->OnExit(*this);
    // Set before OnEnter: entering death hides the model, and the resulting OnDisable must reach
    // the death state's exit.
    currentState_ = &newState;
    newState.OnEnter(*this);
}

}  // namespace game
