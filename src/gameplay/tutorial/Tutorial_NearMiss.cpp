/*
 * Clears the nearMissed flag, shows its text and switches the obstacle spawner on, then waits for
 * the flag.
 */
#include "gameplay/tutorial/Tutorial_NearMiss.h"

#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_NearMiss::OnStateEnter(engine::Animator&) {
    stepCompleted = false;
    TutorialManager* tm = Manager();
    if (tm) tm->nearMissed = false;
    ShowStep();
    if (tm && tm->spawnObstacle) tm->spawnObstacle->SetActive(true);
}

void Tutorial_NearMiss::OnStateUpdate(engine::Animator&) {
    TutorialManager* tm = Manager();
    if (stepCompleted || !tm || !tm->nearMissed) return;
    // The text goes as soon as the near miss is seen, while the step itself lasts for the display
    // time beyond that.
    ClearText();
    if (CountTimeIsUp()) {
        stepCompleted = true;
        tm->CompleteStep();
    }
}

void Tutorial_NearMiss::OnStateExit(engine::Animator&) {
    ClearText();
}

}  // namespace game
