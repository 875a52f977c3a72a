#pragma once
// Waiting for network completions in tests: poll the network layer the way the frame loop
// does, until a condition holds or a generous limit passes (a limit, not a measurement).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/Network.h"

namespace engine::net::testing {

inline bool PollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Poll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Keeps polling for `span`, for tests that check that something does not happen.
inline void PollFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine::net::testing
