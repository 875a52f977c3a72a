#pragma once
// Behaviours' timed calls (Invoke, InvokeRepeating): due on the scaled game clock (Time::time),
// never in the frame they were scheduled in, run once per frame after the routines.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

/// One call of a behaviour at a time of the game clock, once or repeating.
struct TimedCall {
    Behaviour* host;
    std::string key;
    std::function<void()> fn;
    double due;
    float interval;  // <= 0: once
    int scheduledFrame;
    bool cancelled = false;
};

class TimedCalls {
public:
    /// Schedules a call; one added while the calls run waits for the next frame's pass.
    void Add(TimedCall call);
    /// Cancels the host's calls: all of them, or those of `key` when given.
    void Cancel(const Behaviour& host, const std::string* key);
    /// Whether the host has a call pending (of `key` when given).
    bool Has(const Behaviour& host, const std::string* key) const;
    /// Runs every call that is due; a repeating call is rescheduled by its interval.
    void Run();
    /// Drops every call (the app's end).
    void Clear();

private:
    std::vector<TimedCall> calls_;
    /// Added while Run is running; joins calls_ at its end.
    std::vector<TimedCall> added_;
    bool running_ = false;
};

}  // namespace engine
