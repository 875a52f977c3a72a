#pragma once
// The game-over scene's only screen: the run's score, the best score and the distance of the run
// in kilometres, with play-again and main-menu buttons.
//
// The best score shown is never below this run's score (the score-save reply that raises the
// user record may still be on its way), and the distance is the run's own when the distance
// save failed (the user record then still holds the previous run's).

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_GameOver : public BaseUIScreen {
public:
    engine::Ref<engine::Label> currentscore;
    engine::Ref<engine::Label> txt_PlayerHighScore;
    engine::Ref<engine::Label> txt_PlayerDistance;
    /// Says "Not saved yet - will retry" while a save of the run has failed; empty otherwise.
    engine::Ref<engine::Label> txt_SaveStatus;

    /// The save status text.
    static constexpr const char* kNotSavedText = "Not saved yet - will retry";

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    /// Keeps the save status current: the score reply may come after the screen opened.
    void Update() override;

    void Init();
    void DisplayScore();
    void OnClick_Retry();
    void OnClick_MainMenu();

    /// A score as shown: truncated towards zero (saturating), plain digits.
    static std::string FormatScore(float score);
    /// A distance in world units as kilometres with one decimal and "km" (1500 -> "1.5km").
    static std::string FormatDistance(int32_t distance);
};

}  // namespace game
