/*
 * Turns the numbers the run pushes in into label texts, bar and ring fills, heart icons and
 * warning strengths. The setters write straight to the widgets, keep no copy of the value and skip
 * a widget that is unset. The side warnings are polled instead, from the player ship's position in
 * each update. Start builds the heart icons from the ship's heart count, so heart updates before
 * it have no spawned icons to change. Two listeners hear the same heat-bar event: one stores the
 * value, the other applies it while the screen is enabled, and enabling replays the stored value.
 */
#include "gameplay/hud/Screen_Gameplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/fx/Tweens.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "gameplay/hud/PlayerUIHeart.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "online/MasterDataHolder.h"

namespace game {

namespace {

std::string PercentText(float value) {
    char buffer[64];
    // Two decimals even for whole values: 12.5 gives "12.50%". The doubled percent sign prints a
    // single one.
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(value));
    return buffer;
}

/// The shortest text that reads back as the same float: 1234 shows "1234", 12.5 shows "12.5".
std::string PlainNumber(float value) {
    // The largest float has 39 digits in fixed notation, so 64 characters leave room to spare.
    char buffer[64];
    // Fixed notation: a score of a million shows all its digits, not "1e+06".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return std::to_string(value);
    // to_chars writes no terminating null, so the end of the text must come from result.ptr.
    return std::string(buffer, result.ptr);
}

}  // namespace

Screen_Gameplay::Screen_Gameplay() {
    // The recorder hears every publication from the moment the screen exists, also before it
    // wakes and while it is closed (a screen the scene's screen manager hides before it ever
    // woke wakes only when first opened), so opening the HUD shows the heat bar as the latest
    // publication says.
    engine::EventBroadcaster::AddListener(EventVariables::updateBurnOut, &recorderToken_,
                                          [this](bool canShow) { lastBurnOut_ = canShow; });
}

Screen_Gameplay::~Screen_Gameplay() {
    // Both callbacks capture this, so neither may stay registered once the screen is gone.
    engine::EventBroadcaster::RemoveListeners(&visibilityToken_);
    engine::EventBroadcaster::RemoveListeners(&recorderToken_);
}

void Screen_Gameplay::Awake() {
    if (backButton) backButton->onClick.AddListener([this] { OnBackButtonClicked(); });
}

void Screen_Gameplay::OnEnable() {
    // A token of its own lets OnDisable drop this listener while the recorder goes on listening.
    engine::EventBroadcaster::AddListener(EventVariables::updateBurnOut, &visibilityToken_,
                                          [this](bool canShow) { HeatBarVisualStatus(canShow); });
    // Publications made while the screen was closed did not reach the listener above. Before the
    // first publication there is nothing to replay, and the bar and text keep the state they have.
    if (lastBurnOut_) HeatBarVisualStatus(*lastBurnOut_);
}

void Screen_Gameplay::Start() {
    // A second pass through Init would blank the score texts and rebuild the hearts in the middle
    // of a run. The flag is set here, not in Init, so a direct call to Init is not held back.
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void Screen_Gameplay::Update() {
    UpdateLimitter();
}

void Screen_Gameplay::OnDisable() {
    engine::EventBroadcaster::RemoveListeners(&visibilityToken_);
}

void Screen_Gameplay::Init() {
    SpawnHeartsUI();
    if (heatText) {
        const PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
        // With no ship in the scene the text starts as "0.00%".
        const int initBurnOut = ship ? ship->settings.initBurnOut : 0;
        heatText->SetText(PercentText(static_cast<float>(initBurnOut)));
    }
    if (scoretext) scoretext->SetText("");
    if (scoreMultipliertext) scoreMultipliertext->SetText("");
}

void Screen_Gameplay::SpawnHeartsUI() {
    if (!heartContainer) return;
    engine::Transform& container = heartContainer->transform();
    // Counting down keeps the indexes still to be visited valid even if destroying a child
    // shortens the list.
    for (int i = container.childCount() - 1; i >= 0; --i)
        engine::Destroy(container.GetChild(i)->gameObject());
    const PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    // Read once, here: the ship must have its hearts by now, since later updates only switch the
    // icons made below.
    const int hearts = ship ? ship->heart : 0;
    if (!heartPrefab) return;
    for (int i = 0; i < hearts; ++i) {
        engine::GameObject& icon = engine::Instantiate(heartPrefab, &container);
        auto* heart = icon.GetComponent<PlayerUIHeart>();
        // An icon without the component stays in the row but is not tracked, so heart updates pass
        // it by.
        if (!heart) continue;
        if (heart->filledHeart) heart->filledHeart->SetEnabled(true);
        heartUIList.emplace_back(*heart);
    }
}

void Screen_Gameplay::SetText_Score(float score) {
    if (scoretext) scoretext->SetText(PlainNumber(score));
}

void Screen_Gameplay::SetText_ScoreMultiplier(int scoreMultiplier) {
    if (!scoreMultipliertext) return;
    scoreMultipliertext->SetText(scoreMultiplier < 2 ? std::string()
                                                     : "x" + std::to_string(scoreMultiplier));
}

void Screen_Gameplay::Animate_ScoreMultiplier() {
    if (!scoreMultiplierTimerRadial) return;
    engine::Transform& ring = scoreMultiplierTimerRadial->transform();
    // A pulse that begins while an earlier one is still running would otherwise start from a
    // stretched ring.
    ring.SetLocalScale({1.f, 1.f, 1.f});
    engine::Tweens::PunchScale(ring, {1.f, 1.f, 1.f}, 0.25f, 10, 1.f);
}

float Screen_Gameplay::MultiplierDuration() const {
    float duration = 0.f;
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
        // With no ship stored, the selection falls back to index 0.
        const int ship = engine::PlayerPrefs::GetInt(GameVariables::shipSelected, 0);
        if (const PlayerSettings* stats = holder->Prefabs().GetSpaceShipStats(ship))
            duration = stats->scoreMultiplierDuration;
    }
    // No registry entry (or one without a duration): the ship in the scene knows its tuning.
    if (duration <= 0.f)
        if (const PlayableSpaceship* ship = PlayableSpaceship::Instance.get())
            duration = ship->settings.scoreMultiplierDuration;
    return duration;
}

void Screen_Gameplay::SetText_ScoreMultiplierTimer(float scoreMultiplierTimer) {
    if (!scoreMultiplierTimerRadial) return;
    const bool show = scoreMultiplierTimer > 0.f;
    engine::GameObject& ring = scoreMultiplierTimerRadial->gameObject();
    // The timer may be pushed repeatedly, so the object is switched only when its state really
    // changes.
    if (ring.activeSelf() != show) ring.SetActive(show);
    if (!show) return;
    const float duration = MultiplierDuration();
    // With 3 s left of 4 s the ring is 0.75 full; 5 s left of 4 s is clamped to 1. Testing the
    // duration first also keeps the division away from zero.
    const float fill = duration > 0.f ? std::clamp(scoreMultiplierTimer / duration, 0.f, 1.f) : 1.f;
    scoreMultiplierTimerRadial->SetFillAmount(fill);
}

void Screen_Gameplay::SetText_Heat(float heat) {
    if (heatBar) {
        heatBar->SetMaxValue(100.f);
        heatBar->SetValue(heat);
    }
    if (heatText) heatText->SetText(PercentText(heat));
    if (heatBarFill && heatGradient) {
        // The gradient is read at the heat's share of the bar: 45 of 100 samples it at 0.45.
        // Without a bar the same scale of 100 is used.
        const float max = heatBar ? heatBar->maxValue() : 100.f;
        heatBarFill->SetColor(heatGradient->Evaluate(heat / max));
    }
}

// Works by position in the row: with three icons and currentHearts 2, indexes 0 and 1 are filled
// and index 2 is emptied. The index is cast to int so that a negative count compares as negative
// and empties the whole row.
void Screen_Gameplay::UpdateHeartsUI(int currentHearts) {
    for (size_t i = 0; i < heartUIList.size(); ++i) {
        PlayerUIHeart* heart = heartUIList[i].get();
        if (heart && heart->filledHeart)
            heart->filledHeart->SetEnabled(static_cast<int>(i) < currentHearts);
    }
}

void Screen_Gameplay::SetText_NearMiss(int noOfMiss) {
    engine::log::Debug("Near Miss: " + std::to_string(noOfMiss));
}

void Screen_Gameplay::SetText_Kavach(float) {}

void Screen_Gameplay::SetText_Bullet(float) {}

void Screen_Gameplay::HeatBarVisualStatus(bool canShow) {
    if (heatBar) heatBar->gameObject().SetActive(canShow);
    if (heatText) heatText->gameObject().SetActive(canShow);
}

float Screen_Gameplay::LimiterAlpha(float x, float m, float t) {
    // Leaving here when the limit does not exceed the threshold keeps the divisor m - t below
    // positive.
    if (m <= t || x == 0.f) return 0.f;
    const float a = std::fabs(x);
    if (a < t) return 0.f;
    if (a > m) return 0.17f;
    // Rises linearly from 0 at the threshold to 0.17 at the limit. With t = 800 and m = 1000, a
    // ship at x = 900 or -900 gets 0.17 * 100 / 200 = 0.085.
    return 0.17f * (a - t) / (m - t);
}

void Screen_Gameplay::UpdateLimitter() {
    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    // Leaving here writes nothing, so the warnings keep their last alpha while there is no ship.
    if (!ship || !leftLimiter || !rightLimiter) return;
    const float x = ship->GetCurrentPosition().x;
    const float alpha = LimiterAlpha(x, ship->MinMaxDistance, limitterThreshold);
    // The sign of x picks the side, and the other side is written as 0 in the same call, so a
    // warning does not linger after the ship crosses the centre.
    SetLimiterAlpha(x < 0.f ? alpha : 0.f, x > 0.f ? alpha : 0.f);
}

void Screen_Gameplay::SetLimiterAlpha(float leftAlpha, float rightAlpha) {
    if (leftLimiter) leftLimiter->SetAlpha(leftAlpha);
    if (rightLimiter) rightLimiter->SetAlpha(rightAlpha);
}

void Screen_Gameplay::OnBackButtonClicked() {
    ScreenManager* sm = ScreenManager::Instance();
    if (!sm) return;
    // The settings screen is found by its name; without one the pause button keeps the HUD
    // open rather than leaving the run with no screen to come back from.
    BaseUIScreen* settings = nullptr;
    for (const auto& entry : sm->uiScreens)
        if (entry && entry->TypeName() == "Screen_Settings") {
            settings = entry.get();
            break;
        }
    if (!settings) return;
    // Reached only once the settings screen is found, so the HUD is not closed without a screen to
    // take its place.
    sm->DeactivateScreen<Screen_Gameplay>();
    sm->ActivateScreen(*settings);
}

// The label reference is taken by value, so the suspended routine holds its own copy and does not
// depend on the caller's variable.
engine::Routine Screen_Gameplay::ClearText(engine::Ref<engine::Label> text, float duration,
                                           bool disableObject) {
    co_await engine::WaitForSeconds(duration);
    // The label may have been destroyed during the wait, so it is tested after it rather than
    // before.
    if (!text) co_return;
    text->SetText("");
    if (disableObject) text->gameObject().SetActive(false);
}

}  // namespace game
