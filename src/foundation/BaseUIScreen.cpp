/*
 * Switches the screen's object first and calls the hook second, so hooks already see the new
 * state.
 */
#include "foundation/BaseUIScreen.h"

#include "engine/core/GameObject.h"

namespace game {

void BaseUIScreen::Activate() {
    gameObject().SetActive(true);
    OnScreenEnabled();
}

void BaseUIScreen::Deactivate() {
    gameObject().SetActive(false);
    OnScreenDisabled();
}

bool BaseUIScreen::IsScreenEnabled() const {
    return gameObject().activeSelf();
}

}  // namespace game
