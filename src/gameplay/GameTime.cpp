/*
 * Rescales the run clock: a factor of 0.2 gives a step of 0.004 s.
 */
#include "gameplay/GameTime.h"

namespace game {

void GameTime::SetGameplaySpeed(float speedScale) {
    timeScale = speedScale;
    deltaTime = speedScale * const_DeltaTime;
}

}  // namespace game
