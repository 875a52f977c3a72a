#pragma once
// The engine's own frame-rate cap (Time::targetFrameRate) for loops on a real clock: each call
// of Wait returns one period after the previous call's target, sleeping while more than a
// margin remains and spinning on the clock for the rest, so frames end close to a steady
// schedule even with a coarse sleep. The schedule advances by exactly one period per frame;
// after an overrun of more than one period (a long load, a stall) it starts again from now
// instead of letting the next frames run unpaced until they have caught up. A rate of 0 or less
// (no cap) makes Wait return at once.

#include "engine/core/Clock.h"

namespace engine {

class FrameCap {
public:
    /// Margin left by the sleep for the busy wait, seconds.
    static constexpr double kSpinMargin = 0.002;

    /// Waits on `clock` until this frame's target under `rate` frames per second.
    void Wait(Clock& clock, int rate);
    /// The clock time the last Wait aimed at.
    double target() const { return target_; }

private:
    double target_ = 0.0;
    int rate_ = 0;
};

}  // namespace engine
