/*
 * Slows the run, plays the left prompt and blocks the right half until movedLeft is set, then
 * hands over to FinishAfterAction, which restores the speed.
 */
#include "gameplay/tutorial/Tutorial_MoveLeft.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_MoveLeft::OnStateEnter(engine::Animator&) {
    stepCompleted = false;
    TutorialManager* tm = Manager();
    if (tm) {
        // Cleared on entry so that steering done before this step does not count.
        tm->movedLeft = false;
        // Full touch input is first allowed here, and the later steps rely on it staying on.
        tm->allowTouchInput_Full = true;
        tm->restrictTouchInput_Left = false;
        tm->restrictTouchInput_Right = true;
    }
    ShowStep();
    if (Screen_Tutorial* screen = TutorialScreen(); screen && screen->tapScreenPrompt_L)
        screen->tapScreenPrompt_L->Play();
    GameTime::SetGameplaySpeed(0.2f);
}

void Tutorial_MoveLeft::OnStateUpdate(engine::Animator&) {
    TutorialManager* tm = Manager();
    if (stepCompleted || !tm || !tm->movedLeft) return;
    FinishAfterAction(stepCompleted);
}

void Tutorial_MoveLeft::OnStateExit(engine::Animator&) {
    if (TutorialManager* tm = Manager()) {
        // Lifts both restrictions so that neither half stays blocked after the step.
        tm->restrictTouchInput_Left = false;
        tm->restrictTouchInput_Right = false;
    }
    ClearText();
}

}  // namespace game
