#pragma once
// Base of the rival's states.

#include "engine/core/Ref.h"

namespace game {

class NonPlayableSpaceship;
class NP_StateManager;

class NP_BaseState {
public:
    virtual ~NP_BaseState() = default;

    /// The rival; copied from the manager by Init.
    engine::Ref<NonPlayableSpaceship> nps;

    /// The state's class name, as the log shows it ("NP_State_Move", "NP_State_Death").
    virtual const char* Name() const = 0;

    virtual void Init(NP_StateManager& manager);
    /// Init, then logs "Current State: " and the entered state's name.
    virtual void OnEnter(NP_StateManager& manager);
    virtual void OnExit(NP_StateManager& manager) { (void)manager; }
    virtual void OnUpdate(NP_StateManager& manager) { (void)manager; }
    virtual void OnFixedUpdate(NP_StateManager& manager) { (void)manager; }
};

}  // namespace game
