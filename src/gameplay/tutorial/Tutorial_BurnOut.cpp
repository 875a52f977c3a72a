/*
 * Shows its text, publishes updateBurnOut as true and moves on once the display time has passed,
 * without waiting for the player.
 */
#include "gameplay/tutorial/Tutorial_BurnOut.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_BurnOut::OnStateEnter(engine::Animator&) {
    stepCompleted = true;
    ShowStep();
    Publish(EventVariables::updateBurnOut, true);
}

void Tutorial_BurnOut::OnStateUpdate(engine::Animator&) {
    // Here stepCompleted is true while the countdown runs; dropping it to false prevents a second
    // CompleteStep.
    if (!stepCompleted || !CountTimeIsUp()) return;
    stepCompleted = false;
    ClearText();
    if (TutorialManager* tm = Manager()) tm->CompleteStep();
}

void Tutorial_BurnOut::OnStateExit(engine::Animator&) {
    ClearText();
}

}  // namespace game
