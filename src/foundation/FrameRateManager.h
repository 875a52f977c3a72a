#pragma once
// Paces the whole game to TargetFrameRate frames per second of real time.
//
// When it wakes as the first manager it lifts the engine's own cap (vertical sync off, the
// frame-rate cap at MaxRate), survives every later scene load, and after every frame sleeps and
// then waits busily until that frame's target time: the sleep stops 10 ms short of the target
// because a thread sleep is coarse, and the last stretch spins on the clock so that the frame
// ends close to its target. A later manager destroys its own object.
//
// The target advances by one period per frame. When a frame ends more than one period after its
// target (a long load, the app paused in the background) the target is reset to the clock, so
// the frames after it are paced again at once instead of running unpaced until they catch up.
//
// Time is read from `clock` (the app's frame clock, engine::FrameClock(), unless a caller sets
// one): a SteadyClock when playing, a ManualClock in headless runs and tests, where sleeping and
// spinning only move virtual time forward.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class FrameRateManager : public engine::Behaviour {
public:
    /// The surviving manager.
    static inline engine::Ref<FrameRateManager> _instance;

    /// The engine frame-rate cap set at wake; 9999 leaves the engine uncapped in practice.
    int MaxRate = 9999;
    /// Frames per second the pacing aims at. 0 or less switches pacing off (logged).
    float TargetFrameRate = 60.f;
    /// The clock time at which the current frame should end, in seconds of `clock`.
    double currentFrameTime = 0.0;
    /// The clock to pace on; nullptr means engine::FrameClock(). A clock set here must outlive
    /// the manager.
    engine::Clock* clock = nullptr;

    /// Margin left by the sleep for the busy wait, seconds.
    static constexpr double kSpinMargin = 0.010;

    /// One pacing step, as run at the end of every frame: advances the target by one period,
    /// sleeps (whole milliseconds, up to kSpinMargin before the target), then spins until the
    /// target; resets the target to now after an overrun of more than one period.
    void PaceFrame();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Pacing();
    engine::Clock& PacingClock();
    void SpinUntil(double target);

    bool warnedRate_ = false;
};

}  // namespace game
