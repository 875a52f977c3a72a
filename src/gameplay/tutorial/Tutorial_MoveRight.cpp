/*
 * Mirrors the left step: the left half is blocked, the right prompt plays and the run is slowed
 * until movedRight is set.
 */
#include "gameplay/tutorial/Tutorial_MoveRight.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_MoveRight::OnStateEnter(engine::Animator&) {
    stepCompleted = false;
    // Leaves allowTouchInput_Full alone, as Tutorial_MoveLeft has already set it.
    if (TutorialManager* tm = Manager()) {
        tm->movedRight = false;
        tm->restrictTouchInput_Left = true;
        tm->restrictTouchInput_Right = false;
    }
    ShowStep();
    if (Screen_Tutorial* screen = TutorialScreen(); screen && screen->tapScreenPrompt_R)
        screen->tapScreenPrompt_R->Play();
    GameTime::SetGameplaySpeed(0.2f);
}

void Tutorial_MoveRight::OnStateUpdate(engine::Animator&) {
    TutorialManager* tm = Manager();
    if (stepCompleted || !tm || !tm->movedRight) return;
    // Reached every frame after the steer until the display time is counted out, when
    // stepCompleted turns true.
    FinishAfterAction(stepCompleted);
}

void Tutorial_MoveRight::OnStateExit(engine::Animator&) {
    if (TutorialManager* tm = Manager()) {
        tm->restrictTouchInput_Left = false;
        tm->restrictTouchInput_Right = false;
    }
    ClearText();
}

}  // namespace game
