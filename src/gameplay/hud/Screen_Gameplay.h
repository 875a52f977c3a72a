#pragma once
// The in-run heads-up display: score, multiplier with its timer ring, heat bar with its text and
// colour, the hearts row, the two lane-limit warnings and the pause button.
//
// It holds no game logic: the score keeper, the player ship and the bullets push values into it
// through the setters below, looking the screen up on the scene's screen manager at each call:
//
//   if (auto* sm = game::ScreenManager::Instance())
//       if (auto* hud = sm->GetScreen<game::Screen_Gameplay>()) hud->SetText_Score(score);
//
// Heat-bar visibility follows the event "updateBurnOut" (bool). The screen listens while it is
// enabled, and it also remembers the last value published since it was made, so a HUD closed by
// the pause button (or not yet opened) shows the heat bar as the latest publication says when it
// opens.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class PlayerUIHeart;

class Screen_Gameplay : public BaseUIScreen {
public:
    engine::Ref<engine::Label> scoretext;
    engine::Ref<engine::Label> scoreMultipliertext;
    /// Ring filled by the multiplier's time left; its transform is what the multiplier pulse
    /// scales.
    engine::Ref<engine::Image> scoreMultiplierTimerRadial;
    engine::Ref<engine::Label> heatText;
    engine::Ref<engine::Slider> heatBar;
    /// May be absent: then the bar's colour is left unchanged.
    engine::Ref<engine::Image> heatBarFill;
    /// May be absent (std::nullopt): then the bar's colour is left unchanged.
    std::optional<engine::Gradient> heatGradient;
    engine::Ref<engine::RectTransform> heartContainer;
    /// Builds one heart icon; its root holds a PlayerUIHeart.
    engine::Prefab heartPrefab;
    /// Distance from the lane centre (world x, absolute) where the side warnings start to show.
    float limitterThreshold = 800.f;
    engine::Ref<engine::Image> leftLimiter;
    engine::Ref<engine::Image> rightLimiter;
    /// May be absent: then there is no pause button.
    engine::Ref<engine::Button> backButton;
    /// The heart icons of this run, in row order.
    std::vector<engine::Ref<PlayerUIHeart>> heartUIList;
    bool showHeatBar = false;

    // ---- Setters called by the run.
    /// Shows the value as plain digits (1234 shows "1234").
    void SetText_Score(float score);
    /// Empty below 2, else "x" and the value.
    void SetText_ScoreMultiplier(int scoreMultiplier);
    /// Pulses the timer ring (a punch-scale tween of 0.25 s).
    void Animate_ScoreMultiplier();
    /// Ring shown only while time is left, filled by time left / the ship's multiplier duration
    /// (clamped to 0..1; a duration of 0 or less shows a full ring).
    void SetText_ScoreMultiplierTimer(float scoreMultiplierTimer);
    /// Bar value (of 100), text with two decimals and "%", fill colour from the gradient.
    void SetText_Heat(float heat);
    /// Fills the first currentHearts icons and empties the rest; never adds icons.
    void UpdateHeartsUI(int currentHearts);
    /// Writes "Near Miss: " and the count to the log only.
    void SetText_NearMiss(int noOfMiss);
    /// Nothing is shown for the shield.
    void SetText_Kavach(float kavachTimeRemaining);
    /// Nothing is shown for a bullet burst.
    void SetText_Bullet(float firingTimeRemaining);
    /// Shows or hides the heat bar's and the heat text's objects.
    void HeatBarVisualStatus(bool canShow);

    // ---- Internal operations, public for scene wiring and tests.
    void Init();
    void SpawnHeartsUI();
    void UpdateLimitter();
    void SetLimiterAlpha(float leftAlpha, float rightAlpha);
    void OnBackButtonClicked();
    /// Waits `duration` seconds of engine time, then empties the label (and hides its object when
    /// disableObject is set). Nothing in the game starts it.
    engine::Routine ClearText(engine::Ref<engine::Label> text, float duration, bool disableObject);

    /// The side-warning alpha for a ship at world x with lane limit m and threshold t.
    static float LimiterAlpha(float x, float m, float t);

    /// The last "updateBurnOut" value published since this screen was made (none before the first).
    std::optional<bool> lastBurnOutStatus() const { return lastBurnOut_; }

    void OnScreenEnabled() override {}
    void OnScreenDisabled() override {}

    Screen_Gameplay();
    ~Screen_Gameplay() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Multiplier duration of the selected ship, falling back to the player ship's own tuning.
    float MultiplierDuration() const;

    bool initialised_ = false;
    std::optional<bool> lastBurnOut_;
    // Owner tokens for the two broadcaster listeners (visibility while enabled, and the
    // recorder that lives as long as the screen).
    char visibilityToken_ = 0;
    char recorderToken_ = 0;
};

}  // namespace game
