/*
 * Reads and sleeps on the system's steady clock, and hands pacing code the running app's clock, or
 * one shared steady clock when no app exists.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

#include "engine/core/App.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

Clock& FrameClock() {
    static SteadyClock fallback;
    return App::Exists() ? App::Current().clock() : fallback;
}

}  // namespace engine
