/*
 * Clears the collected flag, shows its text and switches the pick-up spawner on, then waits for
 * the flag to be set again.
 */
#include "gameplay/tutorial/Tutorial_Collect.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_Collect::OnStateEnter(engine::Animator&) {
    stepCompleted = false;
    TutorialManager* tm = Manager();
    if (tm) tm->collected = false;
    ShowStep();
    if (tm && tm->spawnCollectible) tm->spawnCollectible->SetActive(true);
}

void Tutorial_Collect::OnStateUpdate(engine::Animator&) {
    TutorialManager* tm = Manager();
    if (stepCompleted || !tm || !tm->collected) return;
    ClearText();
    // Time is counted only after the pick-up, so the display time acts as a pause between the text
    // vanishing and the next step.
    if (CountTimeIsUp()) {
        stepCompleted = true;
        tm->CompleteStep();
    }
}

void Tutorial_Collect::OnStateExit(engine::Animator&) {
    ClearText();
}

}  // namespace game
