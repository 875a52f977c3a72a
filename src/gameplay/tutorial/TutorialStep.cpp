/*
 * Gives the steps their common path: show the entry on entering, count engine time on update, then
 * clear the text and tell the controller to move on.
 */
#include "gameplay/tutorial/TutorialStep.h"

#include "engine/core/Time.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/ScreenManager.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

TutorialManager* TutorialStep::Manager() {
    return TutorialManager::Get();
}

Screen_Tutorial* TutorialStep::TutorialScreen() {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->GetScreen<Screen_Tutorial>() : nullptr;
}

// Reads the controller's current index, so the previous step must already have called
// CompleteStep.
void TutorialStep::ShowStep() {
    if (TutorialManager* tm = Manager()) {
        tm->DisplayMessage();
        tm->SetTutorialPos();
    }
}

// Meant to be called each frame from the action onwards, until it sets completed.
void TutorialStep::FinishAfterAction(bool& completed) {
    GameTime::SetGameplaySpeed(1.f);
    if (Screen_Tutorial* screen = TutorialScreen()) screen->StopTapScreenPrompts();
    ClearText();
    if (!CountTimeIsUp()) return;
    completed = true;
    if (TutorialManager* tm = Manager()) tm->CompleteStep();
}

// Each call adds one frame, so call it at most once per update. With a display time of 0.5 and
// frames of 0.2, the third call reaches 0.6 and returns true.
bool TutorialStep::CountTimeIsUp() {
    time += engine::Time::deltaTime;
    TutorialManager* tm = Manager();
    return time >= (tm ? tm->GetTutorialTime() : 0.f);
}

void TutorialStep::ClearText() {
    if (Screen_Tutorial* screen = TutorialScreen()) screen->ClearTutorialText();
}

void TutorialStep::Publish(const char* event, bool value) {
    engine::EventBroadcaster::Broadcast(event, value);
}

}  // namespace game
