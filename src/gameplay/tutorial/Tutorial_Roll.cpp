/*
 * Plays both prompts in slow motion until rolled is set, then lets FinishAfterAction stop them and
 * restore the speed.
 */
#include "gameplay/tutorial/Tutorial_Roll.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_Roll::OnStateEnter(engine::Animator&) {
    stepCompleted = false;
    // The touch restrictions are not touched here; Tutorial_MoveRight lifts both as it exits,
    // which leaves both halves open for the roll.
    if (TutorialManager* tm = Manager()) tm->rolled = false;
    ShowStep();
    if (Screen_Tutorial* screen = TutorialScreen()) {
        if (screen->tapScreenPrompt_L) screen->tapScreenPrompt_L->Play();
        if (screen->tapScreenPrompt_R) screen->tapScreenPrompt_R->Play();
    }
    GameTime::SetGameplaySpeed(0.2f);
}

void Tutorial_Roll::OnStateUpdate(engine::Animator&) {
    TutorialManager* tm = Manager();
    if (stepCompleted || !tm || !tm->rolled) return;
    FinishAfterAction(stepCompleted);
}

void Tutorial_Roll::OnStateExit(engine::Animator&) {
    ClearText();
}

}  // namespace game
