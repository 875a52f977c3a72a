/*
 * Forwards the run's values to the gameplay HUD, finding it anew on each call so that no pointer
 * is held across a scene change. Two lookups set the rule: Find accepts a HUD that exists, open or
 * not, while FindOpen also requires it among the activated screens. Only the multiplier text and
 * its timer use the stricter one.
 */
#include "gameplay/HudCalls.h"

#include "foundation/ScreenManager.h"
#include "gameplay/hud/Screen_Gameplay.h"

namespace game {

Screen_Gameplay* HudCalls::Find() {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->GetScreen<Screen_Gameplay>() : nullptr;
}

// Existing and being open are separate facts, so the screen found is then compared by address with
// the activated entries; one not on the list gives nullptr.
Screen_Gameplay* HudCalls::FindOpen() {
    ScreenManager* sm = ScreenManager::Instance();
    if (!sm) return nullptr;
    Screen_Gameplay* hud = sm->GetScreen<Screen_Gameplay>();
    if (!hud) return nullptr;
    for (const auto& opened : sm->activatedScreens()) {
        if (opened.get() == hud) return hud;
    }
    return nullptr;
}

void HudCalls::SetText_Score(float score) {
    if (Screen_Gameplay* hud = Find()) hud->SetText_Score(score);
}

void HudCalls::SetText_ScoreMultiplier(int scoreMultiplier) {
    if (Screen_Gameplay* hud = FindOpen()) hud->SetText_ScoreMultiplier(scoreMultiplier);
}

void HudCalls::SetText_ScoreMultiplierTimer(float scoreMultiplierTimer) {
    if (Screen_Gameplay* hud = FindOpen()) hud->SetText_ScoreMultiplierTimer(scoreMultiplierTimer);
}

void HudCalls::Animate_ScoreMultiplier() {
    if (Screen_Gameplay* hud = Find()) hud->Animate_ScoreMultiplier();
}

void HudCalls::SetText_Heat(float heat) {
    if (Screen_Gameplay* hud = Find()) hud->SetText_Heat(heat);
}

void HudCalls::UpdateHeartsUI(int currentHearts) {
    if (Screen_Gameplay* hud = Find()) hud->UpdateHeartsUI(currentHearts);
}

void HudCalls::SetText_NearMiss(int noOfMiss) {
    if (Screen_Gameplay* hud = Find()) hud->SetText_NearMiss(noOfMiss);
}

void HudCalls::SetText_Kavach(float kavachTimeRemaining) {
    if (Screen_Gameplay* hud = Find()) hud->SetText_Kavach(kavachTimeRemaining);
}

void HudCalls::SetText_Bullet(float firingTimeRemaining) {
    if (Screen_Gameplay* hud = Find()) hud->SetText_Bullet(firingTimeRemaining);
}

// Checks only that the HUD exists, not that it is open, before asking for the deactivation.
void HudCalls::Close() {
    ScreenManager* sm = ScreenManager::Instance();
    if (sm && sm->GetScreen<Screen_Gameplay>()) sm->DeactivateScreen<Screen_Gameplay>();
}

}  // namespace game
