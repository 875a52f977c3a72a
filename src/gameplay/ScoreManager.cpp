/*
 * Keeps a score that grows with time and with star points, and runs the countdown that drops a
 * raised multiplier back to 1. FixedUpdate drives the growth through UpdateStatus, which a flag
 * switched by the updateScore event can hold. SetScoreMultiplier and the countdown routine share
 * scoreMultiplierTimer: the first rewrites it, the second drains it frame by frame. AddScore
 * changes the score at once and hands the ship a speed-up flag, but leaves the HUD to the next
 * counted step.
 */
#include "gameplay/ScoreManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "foundation/EventVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/GameTime.h"
#include "gameplay/HudCalls.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace game {

void ScoreManager::Awake() {
    if (!Instance) {
        Instance.reset(this);
        engine::DontDestroyOnLoad(transform().root()->gameObject());
    } else if (!IsInstance()) {
        engine::Destroy(gameObject());
    }
    // The listener captures a raw this and is registered under the same pointer, which is the key
    // OnDisable uses to remove it. A duplicate registers too, because Awake runs on after Destroy.
    engine::EventBroadcaster::AddListener(EventVariables::updateScore, this,
                                          [this](bool on) { ScoreUpdateStatus(on); });
    listening_ = true;
}

void ScoreManager::Start() {
    currentScoreMultiplier = 1;
    HudCalls::SetText_Score(static_cast<float>(engine::Mathf::SaturatingFloatToInt(score)));
}

void ScoreManager::FixedUpdate() {
    if (engine::SceneManager::ActiveSceneIndex() == static_cast<int>(OrvanFlarnScene::Gameplay))
        UpdateStatus();
}

void ScoreManager::OnDisable() {
    if (listening_) engine::EventBroadcaster::RemoveListener(EventVariables::updateScore, this);
    listening_ = false;
}

void ScoreManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the surviving keeper.
    if (IsInstance()) Instance.reset();
}

void ScoreManager::UpdateStatus() {
    if (!canIncreaseScore) return;
    // At 10 points per second, multiplier 3 and a step of 0.02 s this adds 0.6, so the fraction
    // has to be kept in score and dropped only for display.
    score += GameTime::deltaTime * static_cast<float>(scorePerSecond * scoreMultiplier);
    HudCalls::SetText_Score(static_cast<float>(engine::Mathf::SaturatingFloatToInt(score)));
}

void ScoreManager::ScoreUpdateStatus(bool canIncrease) {
    canIncreaseScore = canIncrease;
}

void ScoreManager::ResetScore() {
    // The HUD is not written here; it shows the new value when UpdateStatus next counts.
    score = 0.f;
}

bool ScoreManager::ValidToIncreaseSpeed(float oldScore, float newScore, int32_t threshold,
                                        int32_t* difference, int32_t* moduloValue) {
    using engine::Mathf::SaturatingFloatToInt;
    // For a positive gain d, the remainder r stays below d, so m <= r can hold only if the score
    // ended fewer than d points past a multiple of the threshold. Going from 95 to 105 with
    // threshold 100 gives d = 10, m = 5, r = 5: true. Going from 105 to 115 gives m = 15, r = 5:
    // false.
    const int32_t d = SaturatingFloatToInt(newScore) - SaturatingFloatToInt(oldScore);
    // TruncatedRemainder gives 0 for a divisor of 0, so a star worth 0 points cannot divide by
    // zero; a ship without a threshold has no speed-ups at all.
    const int32_t m = engine::Mathf::FloorToInt(
        engine::Mathf::TruncatedRemainder(newScore, static_cast<float>(threshold)));
    const int32_t r = engine::Mathf::FloorToInt(
        engine::Mathf::TruncatedRemainder(newScore, static_cast<float>(d)));
    if (difference) *difference = d;
    if (moduloValue) *moduloValue = m;
    // The outputs are filled before this exit, so AddScore can log them even when there is no
    // threshold.
    if (threshold <= 0) return false;
    return m >= 0 && m <= r;
}

void ScoreManager::AddScore(int scoreAddon) {
    const float oldScore = score;
    score = oldScore + static_cast<float>(scoreAddon);
    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    const int32_t threshold = ship ? ship->settings.ScoreSpeed_Threshold : 0;
    int32_t d = 0;
    int32_t m = 0;
    const bool valid = ValidToIncreaseSpeed(oldScore, score, threshold, &d, &m);
    if (ship) ship->validToIncreaseSpeed = valid;
    if (engine::log::WouldWrite(engine::log::Level::Debug))
        engine::log::Debug(std::string("Valid to Increase Speed: ") + (valid ? "True" : "False") +
                           " | Score Difference: " + std::to_string(d) +
                           " | Modulo Value: " + std::to_string(m));
}

void ScoreManager::SetScoreMultiplier(int multiplier, float multiplierDuration) {
    HudCalls::Animate_ScoreMultiplier();
    // A value above the cap is skipped, not clamped; the timer below restarts all the same.
    if (multiplier <= kMaxScoreMultiplier) SetScoreMultiplierValue(multiplier);
    scoreMultiplierTimer = multiplierDuration;
    // A countdown already running picks up the new timer on its next pass, so a second routine
    // would drain it twice as fast.
    if (!scoreMultiplierRoutine.IsRunning())
        scoreMultiplierRoutine = StartCoroutine(ScoreMultiplierRoutine());
}

void ScoreManager::SetScoreMultiplierValue(int multiplier) {
    scoreMultiplier = multiplier;
    HudCalls::SetText_ScoreMultiplier(multiplier);
}

void ScoreManager::ResetMultiplier() {
    currentScoreMultiplier = 1;
    SetScoreMultiplierValue(1);
    scoreMultiplierTimer = 0.f;
    HudCalls::SetText_ScoreMultiplierTimer(0.f);
    if (scoreMultiplierRoutine.IsRunning()) StopCoroutine(scoreMultiplierRoutine);
    scoreMultiplierRoutine = {};
}

engine::Routine ScoreManager::ScoreMultiplierRoutine() {
    for (;;) {
        if (scoreMultiplierTimer > 0.f) {
            scoreMultiplierTimer -= engine::Time::deltaTime;
            HudCalls::SetText_ScoreMultiplierTimer(scoreMultiplierTimer);
            co_await engine::NextFrame();
            continue;
        }
        // ResetMultiplier stops this routine through its handle; clear the handle first so the
        // routine ends by returning rather than being stopped from inside itself.
        scoreMultiplierRoutine = {};
        ResetMultiplier();
        co_return;
    }
}

}  // namespace game
