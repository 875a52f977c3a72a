/*
 * Shows the closing text for its display time, then shuts the tutorial down and stores the
 * completion key, instead of calling CompleteStep.
 */
#include "gameplay/tutorial/Tutorial_Completed.h"

#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "engine/anim/Animator.h"
#include "foundation/EventVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

void Tutorial_Completed::OnStateEnter(engine::Animator&) {
    stepCompleted = true;
    ShowStep();
}

void Tutorial_Completed::OnStateUpdate(engine::Animator& animator) {
    if (!stepCompleted || !CountTimeIsUp()) return;
    stepCompleted = false;
    ClearText();
    if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_Tutorial>();
    // Disabling the animator is what makes IsTutorialRunning report false.
    animator.SetEnabled(false);
    // The stored key sends CheckIfTutorialCompleted down its finished branch on later starts.
    engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
    engine::PlayerPrefs::Save();
}

}  // namespace game
