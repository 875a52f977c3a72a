#pragma once
// First step: the run at speed 1, no touch, score counting and heat build-up off;
// its text stays for the entry's display time.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_Start : public TutorialStep {
public:
    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
};

}  // namespace game
