/*
 * Keeps timed calls in a list that Run walks by index; cancelling only flags an entry and Run
 * erases flagged ones after the walk, so callbacks can add or cancel without shifting entries
 * under it.
 */
#include "engine/core/TimedCalls.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TimedCalls::Add(TimedCall call) {
    if (running_) added_.push_back(std::move(call));
    else calls_.push_back(std::move(call));
}

void TimedCalls::Cancel(const Behaviour& host, const std::string* key) {
    for (auto* list : {&calls_, &added_})
        for (auto& c : *list)
            if (c.host == &host && (!key || c.key == *key)) c.cancelled = true;
}

bool TimedCalls::Has(const Behaviour& host, const std::string* key) const {
    for (auto* list : {&calls_, &added_})
        for (auto& c : *list)
            if (!c.cancelled && c.host == &host && (!key || c.key == *key)) return true;
    return false;
}

void TimedCalls::Run() {
    running_ = true;
    for (size_t i = 0; i < calls_.size(); ++i) {
        TimedCall& c = calls_[i];
        if (c.cancelled || Time::frameCount <= c.scheduledFrame || Time::time < c.due) continue;
        // Stepping from due instead of the current time keeps the rhythm: due 1.0 with interval
        // 0.5, run at 1.2, is next due at 1.5. After a long frame the missed runs follow one per
        // frame.
        if (c.interval > 0.f) c.due += c.interval;
        else c.cancelled = true;
        // Copy: the call may cancel itself or add others while it runs.
        auto fn = c.fn;
        fn();
    }
    running_ = false;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const TimedCall& c) { return c.cancelled; }),
                 calls_.end());
    for (auto& c : added_) calls_.push_back(std::move(c));
    added_.clear();
}

void TimedCalls::Clear() {
    calls_.clear();
    added_.clear();
}

}  // namespace engine
