#pragma once
// The run's writes into the HUD screen. Every call looks Screen_Gameplay up by type on the
// scene's screen manager at the moment it is made and is skipped when the scene has none, so
// the run works the same with or without a HUD (tests, the game-over view after death).

namespace game {

class Screen_Gameplay;

class HudCalls {
public:
    HudCalls() = delete;

    /// The scene's HUD screen, or nullptr.
    static Screen_Gameplay* Find();
    /// The HUD screen only while it is on the screen manager's list of opened screens.
    static Screen_Gameplay* FindOpen();

    static void SetText_Score(float score);
    /// Skipped unless the HUD is open.
    static void SetText_ScoreMultiplier(int scoreMultiplier);
    /// Skipped unless the HUD is open.
    static void SetText_ScoreMultiplierTimer(float scoreMultiplierTimer);
    static void Animate_ScoreMultiplier();
    static void SetText_Heat(float heat);
    static void UpdateHeartsUI(int currentHearts);
    static void SetText_NearMiss(int noOfMiss);
    static void SetText_Kavach(float kavachTimeRemaining);
    static void SetText_Bullet(float firingTimeRemaining);
    /// Closes the HUD screen (the death view).
    static void Close();
};

}  // namespace game
