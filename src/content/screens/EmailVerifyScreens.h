#pragma once
// Widget trees of the main menu scene's e-mail and one-time password screen and of the
// existing-account confirmation it hands over to.

#include "content/ui/Kit.h"

namespace game {
class Screen_OrvanEmailVerify;
class Screen_OrvanLoadExistingAcc;
}  // namespace game

namespace game::content {

Screen_OrvanEmailVerify& BuildOrvanEmailVerifyScreen(ui::ScreenCanvas& canvas);
Screen_OrvanLoadExistingAcc& BuildOrvanLoadExistingAccScreen(ui::ScreenCanvas& canvas);

}  // namespace game::content
