#pragma once
// Rolling: both halves take touches and the run slows to 0.2 until the player rolls
// with a double tap.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_Roll : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};

}  // namespace game
