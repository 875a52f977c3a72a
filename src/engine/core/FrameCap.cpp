/*
 * Paces a frame loop by moving a stored target time forward and waiting on the clock until it is
 * reached.
 */
#include "engine/core/FrameCap.h"

#include <cmath>

namespace engine {

void FrameCap::Wait(Clock& clock, int rate) {
    const double now = clock.Now();
    if (rate <= 0) {
        rate_ = 0;
        return;
    }
    const double period = 1.0 / rate;
    if (rate != rate_) {
        // A new cap counts from the frame that set it.
        rate_ = rate;
        target_ = now;
        return;
    }
    target_ += period;
    if (now - target_ > period) {
        target_ = now;
        return;
    }
    const double remaining = target_ - now - kSpinMargin;
    // Rounds down to whole milliseconds: 0.0147 s remaining sleeps 0.014 s, and the steps below
    // cover the rest.
    if (remaining > 0.0) clock.Sleep(std::floor(remaining * 1000.0) / 1000.0);
    if (auto* manual = dynamic_cast<ManualClock*>(&clock)) {
        manual->AdvanceTo(target_);
        return;
    }
    while (clock.Now() < target_) {
    }
}

}  // namespace engine
