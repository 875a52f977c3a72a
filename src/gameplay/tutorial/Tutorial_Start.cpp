#include "gameplay/tutorial/Tutorial_Start.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_Start::OnStateEnter(engine::Animator&) {
    GameTime::SetGameplaySpeed(1.f);
    ShowStep();
    Publish(EventVariables::updateBurnOut, false);
    // A retried tutorial finds the score keeper still counting from the last run: switch it off
    // until the Score step.
    Publish(EventVariables::updateScore, false);
}

void Tutorial_Start::OnStateUpdate(engine::Animator&) {
    if (CountTimeIsUp())
        if (TutorialManager* tm = Manager()) tm->CompleteStep();
}

}  // namespace game
