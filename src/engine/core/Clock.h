#pragma once
// The frame clock and the frame thread's sleep. The desktop loop uses the steady clock; headless
// runs and tests use a manual clock whose sleep only moves virtual time forward.

#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start, never decreasing.
    virtual double Now() = 0;
    /// Blocks the frame thread for `seconds` (virtual clocks just advance).
    virtual void Sleep(double seconds) = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override;
    void Sleep(double seconds) override;
};

class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Sleep(double seconds) override {
        if (seconds > 0) now_ += seconds;
    }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }
    void AdvanceTo(double t) {
        if (t > now_) now_ = t;
    }

private:
    double now_ = 0.0;
};

/// The clock of the current app (real or virtual), for code that paces or measures frames.
Clock& FrameClock();

}  // namespace engine
