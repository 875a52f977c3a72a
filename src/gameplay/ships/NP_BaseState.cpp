/*
 * Gives a state its rival on each entry, copied from the manager, and logs the state being
 * entered.
 */
#include "gameplay/ships/NP_BaseState.h"

#include <string>

#include "engine/util/Log.h"
#include "gameplay/ships/NP_StateManager.h"

namespace game {

void NP_BaseState::Init(NP_StateManager& manager) {
    nps = manager.npSpaceship;
}

void NP_BaseState::OnEnter(NP_StateManager& manager) {
    Init(manager);
    // ChangeState moves the pointer before entering, so this already names the new state.
    const NP_BaseState* current = manager.currentState();
    if (engine::log::WouldWrite(engine::log::Level::Debug))
        engine::log::Debug(std::string("Current State: ") + (current ? current->Name() : Name()));
}

}  // namespace game
