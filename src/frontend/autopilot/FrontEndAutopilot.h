#pragma once
// Plays the front-end screens for the autoplay run, as a player would, through the widgets:
// it waits for each screen it knows to be shown for `dwell` seconds of real time, then presses
// that screen's button with a real press (engine::UiDriver). It lives across scene
// loads (one per app: Attach returns the existing one).
//
// The rules, in order of priority (the first shown screen is played):
//   Screen_AttentionErrorPopup  btn_Button1 (the pop-up's one button: OK, or Retry)
//   Screen_Selectmode           btn_Guest (plays as a guest)
// More screens are taught with AddRule.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class FrontEndAutopilot : public engine::Behaviour {
public:
    struct Rule {
        /// Object name of the screen (the screen class's name in the scenes).
        std::string screen;
        /// Object name of the button to press on it.
        std::string button;
    };

    /// Real seconds a screen is shown before its button is pressed.
    float dwell = 0.5f;
    std::vector<Rule> rules;
    /// Presses made so far, "screen/button", in order.
    std::vector<std::string> presses;

    /// The app's front-end autopilot, made (with the default rules) on first use.
    static FrontEndAutopilot& Attach();
    /// Adds a rule after the existing ones.
    void AddRule(std::string screen, std::string button);

    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<FrontEndAutopilot> instance_;
    std::string watched_;
    double shownSince_ = 0.0;
};

}  // namespace game
