#pragma once
// Score: score counting comes on; the text stays for the entry's display time.

#include "gameplay/tutorial/TutorialStep.h"

namespace game {

class Tutorial_Score : public TutorialStep {
public:
    bool stepCompleted = false;

    void OnStateEnter(engine::Animator& animator) override;
    void OnStateUpdate(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};

}  // namespace game
