#pragma once
// The run's score and its near-miss multiplier. App-wide: the first keeper to wake becomes
// Instance and survives every scene load (the game-over screen reads the finished run's score);
// a later one destroys its own object.
//
// Clocks: the score grows once per physics step by the run clock's step (GameTime::deltaTime)
// times scorePerSecond times the multiplier, only while counting is on ("updateScore") and the
// gameplay scene is the active scene. The multiplier countdown follows engine time, so slow
// motion and the frozen view after death do not hold it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class ScoreManager : public engine::Behaviour {
public:
    /// The surviving keeper.
    static inline engine::Ref<ScoreManager> Instance;

    /// The most the multiplier applied to the score growth can reach.
    static constexpr int32_t kMaxScoreMultiplier = 7;

    /// Points per run-clock second at multiplier 1.
    int32_t scorePerSecond = 10;
    /// The near-miss chain: 1 after a start or reset, one more per near miss, without a cap.
    int32_t currentScoreMultiplier = 0;
    /// Read by nothing.
    int32_t targetScore = 0;
    /// Read by nothing.
    int32_t scoreAdded = 0;
    /// The score; shown and saved truncated towards zero.
    float score = 0.f;
    /// The multiplier applied to the growth, 1 .. 7.
    int32_t scoreMultiplier = 1;
    /// Engine seconds left before the multiplier falls back to 1.
    float scoreMultiplierTimer = 0.f;
    /// The running countdown, empty when none runs.
    engine::RoutineHandle scoreMultiplierRoutine;
    /// Whether the score grows; switched by "updateScore".
    bool canIncreaseScore = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One growth step (when counting is on), then the HUD shows the truncated score.
    void UpdateStatus();
    void ScoreUpdateStatus(bool canIncrease);
    float GetScore() const { return score; }
    void ResetScore();
    /// Star points; also decides whether they may have passed a speed-up threshold and tells
    /// the player ship (validToIncreaseSpeed). The HUD shows the new score at the next step.
    void AddScore(int scoreAddon);
    /// A near miss raised the chain to `scoreMultiplier`: values above 7 keep the multiplier at
    /// 7; the countdown restarts from `multiplierDuration`.
    void SetScoreMultiplier(int scoreMultiplier, float multiplierDuration);
    void SetScoreMultiplierValue(int multiplier);
    /// Chain and multiplier back to 1, timer 0, countdown ended.
    void ResetMultiplier();

    /// The speed-up flag rule of AddScore for a score going from oldScore to newScore with a
    /// threshold of `threshold` points. A zero threshold or a zero difference never divides by
    /// zero: the remainder reads 0 (the truncated remainder's guard).
    static bool ValidToIncreaseSpeed(float oldScore, float newScore, int32_t threshold,
                                     int32_t* difference = nullptr, int32_t* moduloValue = nullptr);

private:
    engine::Routine ScoreMultiplierRoutine();
    bool IsInstance() const { return Instance.get() == this; }
    bool listening_ = false;
};

}  // namespace game
