/*
 * Decides at start whether the tutorial runs, then serves the steps as their shared state: the
 * current entry, the action flags and the touch flags. With the completion key present, it
 * disables the step machine and switches everything on. Otherwise it enables the machine, holds
 * touch and both spawners off and opens the tutorial screen. From there each step shows its entry
 * through DisplayMessage and SetTutorialPos, and CompleteStep moves the machine and the entry
 * index on together. The query methods only read this state and the screen.
 */
#include "gameplay/tutorial/TutorialManager.h"

#include <utility>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "gameplay/GameTime.h"
#include "gameplay/tutorial/Screen_Tutorial.h"

namespace game {

namespace {

Screen_Tutorial* TutorialScreen() {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->GetScreen<Screen_Tutorial>() : nullptr;
}

void SetSpawner(const engine::Ref<engine::GameObject>& spawner, bool on) {
    if (spawner) spawner->SetActive(on);
}

}  // namespace

void TutorialManager::Awake() {
    Instance.reset(this);
}

void TutorialManager::Start() {
    CheckIfTutorialCompleted();
}

void TutorialManager::OnDestroy() {
    // Clears Instance only when it still points here, so a controller that woke later and took the
    // slot keeps it.
    if (Instance.get() == this) Instance.reset();
}

void TutorialManager::CheckIfTutorialCompleted() {
    // Only the key's presence counts: any stored value means the tutorial was finished once.
    if (engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted)) {
        // This branch sets up directly what the steps would otherwise have switched on one by one:
        // normal speed, touch, both spawners, score and burn-out.
        GameTime::SetGameplaySpeed(1.f);
        if (animator) animator->SetEnabled(false);
        allowTouchInput_Full = true;
        SetSpawner(spawnCollectible, true);
        SetSpawner(spawnObstacle, true);
        engine::EventBroadcaster::Broadcast(EventVariables::updateScore, true);
        engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, true);
        if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_Tutorial>();
        return;
    }
    if (animator) animator->SetEnabled(true);
    // Clearing first keeps a second call from appending a second set. An entry without a message
    // still gets an empty string, so that index i means the same step in both vectors.
    spareMessages_.clear();
    for (const TutorialInfo& info : tutorialInfo)
        spareMessages_.push_back(info.tutorialMessage.value_or(std::string()));
    // The completion mark is set at the end of the run's tutorial: its entry is made now, while
    // the key still reads as absent, so that setting it later takes nothing from the heap.
    engine::PlayerPrefs::Reserve(GameVariables::tutorialCompleted, 0);
    // Touch stays off until Tutorial_MoveLeft allows it; the pick-up spawner waits for
    // Tutorial_Collect and the obstacle spawner for Tutorial_NearMiss.
    allowTouchInput_Full = false;
    SetSpawner(spawnCollectible, false);
    SetSpawner(spawnObstacle, false);
    if (ScreenManager* sm = ScreenManager::Instance()) sm->ActivateScreen<Screen_Tutorial>();
}

const TutorialInfo* TutorialManager::CurrentInfo() const {
    // Both ends are checked while the index is still signed, since a negative value cast to size_t
    // would turn huge. With nine entries, index 8 gives the last one and index 9 gives nullptr.
    if (currentTutorialIndex < 0 || currentTutorialIndex >= static_cast<int>(tutorialInfo.size()))
        return nullptr;
    return &tutorialInfo[static_cast<size_t>(currentTutorialIndex)];
}

void TutorialManager::DisplayMessage() {
    const TutorialInfo* info = CurrentInfo();
    if (!info || !info->tutorialMessage) return;
    Screen_Tutorial* screen = TutorialScreen();
    if (!screen) return;
    const auto index = static_cast<size_t>(currentTutorialIndex);
    // Moving the spare out leaves its content unspecified, so a second showing of the same step
    // normally fails this comparison and copies the entry's message instead. The comparison also
    // catches a message changed after the copies were made.
    if (index < spareMessages_.size() && spareMessages_[index] == *info->tutorialMessage)
        screen->SetText_Tutorial(std::move(spareMessages_[index]));
    else
        screen->SetText_Tutorial(*info->tutorialMessage);
}

void TutorialManager::SetTutorialPos() {
    const TutorialInfo* info = CurrentInfo();
    if (!info || !info->displayPosition) return;
    Screen_Tutorial* screen = TutorialScreen();
    if (!screen || !screen->tutorialTextBoxTransform) return;
    // A marker on the canvas is read through its layout, so it is where the canvas puts it.
    const auto* marker = info->displayPosition->gameObject().GetComponent<engine::RectTransform>();
    screen->tutorialTextBoxTransform->SetPosition(marker ? marker->position()
                                                         : info->displayPosition->position());
}

float TutorialManager::GetTutorialTime() const {
    const TutorialInfo* info = CurrentInfo();
    return info ? info->displayTime : 0.f;
}

// The trigger and the index must advance together, because nothing else ties a state to its entry;
// calling this twice for one step would pair the following steps with the wrong texts and times.
void TutorialManager::CompleteStep() {
    if (animator) animator->SetTrigger("Next");
    currentTutorialIndex += 1;
}

const std::string& TutorialManager::CurrentStepName() const {
    // The method returns a reference, so the empty name needs static storage to outlive the call.
    // The check after it also guarantees that animator is set before it is dereferenced.
    static const std::string kNone;
    if (!IsTutorialRunning()) return kNone;
    return animator->GetCurrentStateName();
}

std::string TutorialManager::CurrentPrompt() const {
    const Screen_Tutorial* screen = TutorialScreen();
    return screen ? screen->ShownText() : std::string();
}

bool TutorialManager::IsTutorialRunning() const {
    return animator && animator->isActiveAndEnabled();
}

bool TutorialManager::IsTapPromptLeftPlaying() const {
    const Screen_Tutorial* screen = TutorialScreen();
    return screen && screen->tapScreenPrompt_L && screen->tapScreenPrompt_L->isPlaying();
}

bool TutorialManager::IsTapPromptRightPlaying() const {
    const Screen_Tutorial* screen = TutorialScreen();
    return screen && screen->tapScreenPrompt_R && screen->tapScreenPrompt_R->isPlaying();
}

// Compares against the animator's state names, so renaming a state there means changing it here
// too. Once the action flag is set this turns false, even though the step may still be counting
// out its display time.
bool TutorialManager::IsWaitingForAction() const {
    const std::string& step = CurrentStepName();
    if (step == "Tutorial_MoveLeft") return !movedLeft;
    if (step == "Tutorial_MoveRight") return !movedRight;
    if (step == "Tutorial_Roll") return !rolled;
    if (step == "Tutorial_NearMiss") return !nearMissed;
    if (step == "Tutorial_Collect") return !collected;
    return false;
}

}  // namespace game
