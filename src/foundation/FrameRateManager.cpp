/*
 * Holds the game to a steady frame rate by waiting at the end of a frame. Awake claims the shared
 * _instance, OnEnable sets the starting target and launches Pacing, and that loop calls PaceFrame.
 * OnEnable needs Awake to have run first, because it compares itself with _instance.
 */
#include "foundation/FrameRateManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace game {

void FrameRateManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance.reset(this);
    engine::DontDestroyOnLoad(gameObject());
    engine::Time::vSyncCount = 0;
    engine::Time::targetFrameRate = MaxRate;
}

void FrameRateManager::OnEnable() {
    if (_instance.get() != this) return;
    // Pacing starts from now, also after the manager was switched off for a while.
    currentFrameTime = PacingClock().Now();
    StartCoroutine(Pacing());
}

engine::Routine FrameRateManager::Pacing() {
    for (;;) {
        co_await engine::WaitForEndOfFrame();
        PaceFrame();
    }
}

void FrameRateManager::PaceFrame() {
    // The negated test also catches NaN. The target stands still meanwhile, so once a valid rate
    // returns, a long gap counts as an overrun and pacing restarts from the clock.
    if (!(TargetFrameRate > 0.f)) {
        if (!warnedRate_) {
            engine::log::Warning("FrameRateManager: TargetFrameRate " +
                                 std::to_string(TargetFrameRate) +
                                 " is not positive; frames are not paced");
            warnedRate_ = true;
        }
        return;
    }
    engine::Clock& clk = PacingClock();
    const double period = 1.0 / static_cast<double>(TargetFrameRate);
    currentFrameTime += period;
    const double now = clk.Now();
    // A smaller delay keeps the target: at 60 frames per second, ending 5 ms late shortens the
    // next wait by 5 ms.
    if (now - currentFrameTime > period) {
        currentFrameTime = now;
        return;
    }
    // With 11.7 ms left, 1.7 ms lies before the margin: the thread sleeps 1 ms and spins the rest.
    const double remaining = (currentFrameTime - now) - kSpinMargin;
    if (remaining > 0.0) clk.Sleep(std::floor(remaining * 1000.0) / 1000.0);
    if (now < currentFrameTime) SpinUntil(currentFrameTime);
}

engine::Clock& FrameRateManager::PacingClock() {
    return clock ? *clock : engine::FrameClock();
}

void FrameRateManager::SpinUntil(double target) {
    engine::Clock& clk = PacingClock();
    // A virtual clock never moves by itself: its busy wait is a jump to the target.
    if (auto* manual = dynamic_cast<engine::ManualClock*>(&clk)) {
        manual->AdvanceTo(target);
        return;
    }
    while (clk.Now() < target) {
    }
}

}  // namespace game
