#pragma once
// Near miss: the obstacle spawner comes on; the step waits for the ship's first near
// miss.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_NearMiss : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};

}  // namespace game
