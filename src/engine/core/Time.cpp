/*
 * Puts the process-wide clocks and settings back to the values their static initialisers give,
 * including the 0.02 second fixed step.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.f;
    unscaledDeltaTime = 0.f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.f / 3.f;
    timeScale = 1.f;
    time = 0.0;
    fixedTime = 0.0;
    unscaledTime = 0.0;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
    vSyncCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
