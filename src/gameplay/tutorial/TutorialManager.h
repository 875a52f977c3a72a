#pragma once
// The gameplay scene's tutorial controller. When it first becomes active it checks the settings
// key "tutorialCompleted": when present (any value) the run starts with everything on; otherwise
// it runs the step machine, an engine::Animator whose nine states carry the Tutorial_ steps and
// advance on the trigger "Next".
//
// The player ship reports the player's actions through the action flags (movedLeft, movedRight,
// rolled, collected, nearMissed); the touch reader obeys the touch flags:
//
//   if (auto* tm = game::TutorialManager::Get()) {
//       if (!tm->allowTouchInput_Full) { ship.SetRawInput(0); return; }
//       lockLeft = tm->restrictTouchInput_Left; lockRight = tm->restrictTouchInput_Right;
//   }
//
// Get() is Instance with a controller of an unloaded scene counted as absent. An autopilot reads
// the running step with CurrentStepName() ("Tutorial_MoveLeft" and so on, empty when no step
// runs), the text shown with CurrentPrompt(), the tap prompts with IsTapPromptLeftPlaying() and
// IsTapPromptRightPlaying(), and whether the step still waits for the player's action with
// IsWaitingForAction().

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/tutorial/TutorialInfo.h"

namespace game {

class TutorialManager : public engine::Behaviour {
public:
    /// The scene's controller, set when it wakes; prefer Get(), which drops a destroyed one.
    static inline engine::Ref<TutorialManager> Instance;
    /// Instance, or nullptr when none is set or it was destroyed with its scene.
    static TutorialManager* Get() { return Instance.get(); }

    /// The pick-up spawner, switched on by the pick-up step (or at start when completed).
    engine::Ref<engine::GameObject> spawnCollectible;
    /// The obstacle spawner, switched on by the near-miss step (or at start when completed).
    engine::Ref<engine::GameObject> spawnObstacle;
    /// Read by nothing.
    float tutorialDelay = 1.f;
    /// The step machine; advanced by its trigger "Next".
    engine::Ref<engine::Animator> animator;
    /// Index of the current step's entry in tutorialInfo.
    int currentTutorialIndex = 0;
    /// One entry per step, in step order.
    std::vector<TutorialInfo> tutorialInfo;

    // ---- Action flags, set by the player ship.
    bool movedLeft = false;
    bool movedRight = false;
    bool rolled = false;
    bool collected = false;
    bool nearMissed = false;

    // ---- Touch flags, obeyed by the touch reader.
    bool allowTouchInput_Full = false;
    bool restrictTouchInput_Left = false;
    bool restrictTouchInput_Right = false;

    /// Decides whether the tutorial runs; called when the controller first becomes active.
    void CheckIfTutorialCompleted();
    /// Hands the current entry's message (when it has one) to the tutorial screen.
    void DisplayMessage();
    /// Moves the text box to the current entry's display position (when it has one).
    void SetTutorialPos();
    /// The current entry's display time; 0 when tutorialInfo has no entry for the step.
    float GetTutorialTime() const;
    /// Sets the trigger "Next" and moves to the next entry.
    void CompleteStep();

    /// The current entry, or nullptr when tutorialInfo is shorter than the steps.
    const TutorialInfo* CurrentInfo() const;
    /// The running step's state name, e.g. "Tutorial_MoveLeft"; empty when no step runs.
    const std::string& CurrentStepName() const;
    /// The text the tutorial screen shows now; empty when the box is hidden or there is none.
    std::string CurrentPrompt() const;
    /// True while the step machine runs steps.
    bool IsTutorialRunning() const;
    /// Whether the tap prompt over the left (right) half of the screen is playing.
    bool IsTapPromptLeftPlaying() const;
    bool IsTapPromptRightPlaying() const;
    /// True while a waiting step (MoveLeft, MoveRight, Roll, NearMiss, Collect) has not yet seen
    /// the player's action: what the player is asked to do is then CurrentStepName's action.
    bool IsWaitingForAction() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// A copy of each entry's message, made when the tutorial starts, which the text box takes
    /// when the step shows it: a step's text then costs no heap allocation in mid-play. Used
    /// only while it still equals the entry's message.
    std::vector<std::string> spareMessages_;
};

}  // namespace game
