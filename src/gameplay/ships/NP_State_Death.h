#pragma once
// The rival dead for kRespawnDelay engine seconds: the model hidden and the trigger off. The
// exit (the respawn reset) clears the four mode flags and the pick-up preference, restores
// full hearts and shows the model and the trigger again; heat, shield and steering target are
// left as they are.
//
// The state machine sits on the model that the entry hides, so hiding it disables the machine
// and runs this exit inside the entry. That nested exit does the reset but leaves the model and
// trigger as the entry wants them (hidden, off); the respawn's exit brings them back.

#include "gameplay/ships/NP_BaseState.h"

namespace game {

class NP_State_Death : public NP_BaseState {
public:
    const char* Name() const override { return "NP_State_Death"; }
    void OnEnter(NP_StateManager& manager) override;
    void OnExit(NP_StateManager& manager) override;

private:
    /// True while the entry hides the model.
    bool hidingModel_ = false;
};

}  // namespace game
