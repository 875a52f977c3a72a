/*
 * Shows its text, publishes updateScore as true and moves on when the display time is up.
 */
#include "gameplay/tutorial/Tutorial_Score.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_Score::OnStateEnter(engine::Animator&) {
    stepCompleted = true;
    ShowStep();
    Publish(EventVariables::updateScore, true);
}

void Tutorial_Score::OnStateUpdate(engine::Animator&) {
    // The flag is tested first, so no time is added once the step has finished; true means still
    // counting.
    if (!stepCompleted || !CountTimeIsUp()) return;
    stepCompleted = false;
    ClearText();
    if (TutorialManager* tm = Manager()) tm->CompleteStep();
}

void Tutorial_Score::OnStateExit(engine::Animator&) {
    ClearText();
}

}  // namespace game
