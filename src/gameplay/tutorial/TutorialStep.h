#pragma once
// What the tutorial's step behaviours share: the step's own countdown and the calls every step
// makes on the tutorial controller and the tutorial screen. Each step is one state of the
// tutorial's step machine (an engine::Animator advanced by the trigger "Next").

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class Screen_Tutorial;
class TutorialManager;

class TutorialStep : public engine::StateMachineBehaviour {
public:
    /// Seconds of engine time counted by this step; starts at 0 and is never reset.
    float time = 0.f;

protected:
    /// The scene's tutorial controller, or nullptr.
    static TutorialManager* Manager();
    /// The tutorial screen on the scene's screen manager, or nullptr.
    static Screen_Tutorial* TutorialScreen();
    /// DisplayMessage, then SetTutorialPos.
    static void ShowStep();
    /// Adds the engine's frame delta to `time`; true when it reached the step's display time.
    bool CountTimeIsUp();
    /// Hides the tutorial's text box.
    static void ClearText();
    /// Once the player has done what the step asks: normal speed, tap prompts stopped, text
    /// cleared; when the step's display time is up it is marked completed and the machine moves on.
    void FinishAfterAction(bool& completed);
    /// Publishes a bool event (no listener needed).
    static void Publish(const char* event, bool value);
};

}  // namespace game
