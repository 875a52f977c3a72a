#pragma once
// Steering left: only the left half of the screen takes touches and the run slows to
// 0.2 until the player steers left.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_MoveLeft : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};

}  // namespace game
