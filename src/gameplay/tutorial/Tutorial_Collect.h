#pragma once
// Pick-up: the pick-up spawner comes on; the step waits for the ship's next contact of
// any kind.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_Collect : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};

}  // namespace game
