#pragma once
// A plain text heads-up display for the older player ship (SpaceshipCharacter): labelled numbers
// for heat, near misses and hearts, timed texts for the shield and bullet bursts, a short
// "Collide" flash, and a back button to the main menu. No scene of the game holds it; nothing
// calls its setters. Texts:
//   heat       "Heat : 45°C" (and the bar at 45 of 100)   near misses  "Near Miss : 3"
//   hearts     "Heart : 2"                                shield       "Kavach : 1.50s"
//   bursts     "Bullet : 0.25s"                           flash        "Collide" for 1 s
// The timed texts and the flash are cleared after engine seconds (ClearText).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace game {

class UI_Manager : public engine::Behaviour {
public:
    static inline engine::Ref<UI_Manager> Instance;

    engine::Ref<engine::Label> heatText;
    engine::Ref<engine::Label> nearMissText;
    engine::Ref<engine::Label> collideText;
    engine::Ref<engine::Label> heartText;
    engine::Ref<engine::Label> kavachText;
    engine::Ref<engine::Label> bulletText;
    engine::Ref<engine::Slider> heatBar;
    /// May be absent.
    engine::Ref<engine::Button> backButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The first texts, from the older ship's tuning; without the older ship its heat and heart
    /// texts are left as they are (logged).
    void Init();
    UI_Manager* GetUI_Manager() { return this; }
    void SetText_Heat(int heat);
    void SetText_NearMiss(int noOfMiss);
    /// Below 0 the last text stays for 1 s and is then emptied.
    void SetText_Heart(int heart);
    /// Shows the label; at 0 or below it is emptied and hidden in the next frame.
    void SetText_Kavach(float kavachTimeRemaining);
    void SetText_Bullet(float firingTimeRemaining);
    void SetText_Collide();
    /// Waits `duration` engine seconds, empties the label and, with `disableObject`, hides it.
    engine::Routine ClearText(engine::Ref<engine::Label> label, float duration, bool disableObject);
    /// Loads scene 2, the main menu.
    void OnBackButtonClicked();

    /// "F2": exactly two decimals.
    static std::string TwoDecimals(float value);

private:
    void SetTimedText(engine::Ref<engine::Label>& label, const char* prefix, float time);
};

}  // namespace game
