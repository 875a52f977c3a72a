/*
 * Takes the screen off the ScreenManager when it is disabled, and loads a scene by name if the
 * build contains it.
 */
#include "frontend/screens/OTPVerifyScreen.h"

#include "engine/core/GameObject.h"
#include "engine//core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/ScreenManager.h"

namespace game {

void OTPVerifyScreen::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void OTPVerifyScreen::OnSubmitOTP() {
    [[maybe_unused]] const std::string email = engine::PlayerPrefs::GetString("email");
    [[maybe_unused]] const std::string typed = input_otp ? input_otp->text() : std::string();
}

bool OTPVerifyScreen::Loadscen() {
    // The name is looked up before loading, so a scene missing from the build is never requested.
    // An empty list also ends in the warning below.
    for (const engine::SceneInfo& info : engine::SceneManager::BuildList()) {
        if (info.name == kSceneName) {
            engine::SceneManager::LoadScene(info.name);
            return true;
        }
    }
    engine::log::Warning(std::string("OTPVerifyScreen: no scene named \"") + kSceneName +
                         "\" in the build; staying here");
    return false;
}

}  // namespace game
