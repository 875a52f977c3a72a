#pragma once
// Last step: after its display time it closes the tutorial screen, stops the step
// machine and stores the completion mark.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_Completed : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
};

}  // namespace game
