/*
 * Shows a message above the other screens and offers two ways out, a restart from the splash scene
 * or a return to the sign-in mode choice.
 */
#include "frontend/screens/Screen_NoInternet.h"

#include "engine/core/GameObject.h"
#include "engine//core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "frontend/ShowText.h"
#include "frontend/screens/Screen_Selectmode.h"

namespace game {

void Screen_NoInternet::OnScreenEnabled() {
    engine::log::Debug("No Internet Screen Enable");
    transform().SetAsLastSibling();
}

// A further call replaces both the message and the stored action. The retry button does not depend
// on either, as it loads its scene directly.
void Screen_NoInternet::SetNoInternetPopup(const std::string&, const std::string& message,
                                           std::function<void()> mAction) {
    engine::log::Debug("No Internet Screen SetNoInternetPopup");
    ShowText(tmp_PopupMessage.get(), message);
    popupAction = std::move(mAction);
}

void Screen_NoInternet::OnRetryBtnClicked() {
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::SplashScene));
}

void Screen_NoInternet::OnCloseBtnClicked() {
    // Without a screen manager the click does nothing and the pop-up stays open.
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->DeactivateScreen<Screen_NoInternet>();
        sm->ActivateScreen<Screen_Selectmode>();
    }
}

}  // namespace game
