/*
 * Shows or hides one heart's filled image, skipping an unset one.
 */
#include "gameplay/hud/PlayerUIHeart.h"

namespace game {

void PlayerUIHeart::ShowFilledHeart(bool show) {
    if (filledHeart) filledHeart->SetEnabled(show);
}

}  // namespace game
