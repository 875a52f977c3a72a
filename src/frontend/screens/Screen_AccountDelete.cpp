/*
 * Opens a configured web address and closes itself in two steps, hiding its object first and then
 * telling the ScreenManager; the disable hook takes it off the opened list.
 */
#include "frontend/screens/Screen_AccountDelete.h"

#include "engine/device/Application.h"
#include "foundation/GameVariables.h"
#include "frontend/screens/ScreenActions.h"

namespace game {

void Screen_AccountDelete::OnScreenEnabled() {}

void Screen_AccountDelete::OnScreenDisabled() {
    screens::TakeOffOpened(*this);
}

void Screen_AccountDelete::OnButtonPressed() {}

void Screen_AccountDelete::DeleteAccount() {
    engine::Application::OpenURL(GameVariables::AccountDelete);
}

void Screen_AccountDelete::CloseScreen() {
    screens::HideOwnObject(*this);
    screens::Close<Screen_AccountDelete>();
}

}  // namespace game
