/*
 * Builds three start-up scenes in code, each on one canvas of its own. The two loading scenes also
 * register their screens with a ScreenManager and name, in a SceneWrapper, the screen to open
 * first. A screen added to a canvas but not to these lists is unknown to both, so a new screen
 * needs its entry as well as its build call.
 */
#include "content/StartupScenes.h"

#include "content/AppManagers.h"
#include "content/screens/StartupScreens.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "foundation/CanvasScaling.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/OTPVerifyScreen.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_Ban.h"
#include "frontend/screens/Screen_GameLoading.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "frontend/screens/Screen_LoadingLoginOTP.h"
#include "frontend/screens/Screen_NoInternet.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "frontend/screens/Screen_Server_Debug.h"
#include "frontend/screens/Screen_Splash.h"

namespace game::content {

void BuildSplashScene() {
    // The app-wide managers, frame pacing included.
    BuildAppManagers();
    ui::ScreenCanvas canvas = ui::MakeScreenCanvas("SplashCanvas");
    // Only this canvas carries CanvasScaling; the two loading canvases are made without it.
    canvas.root.gameObject().AddComponent<CanvasScaling>();
    BuildSplashScreen(canvas);
}

void BuildLoadingScene() {
    // Made by scene 0 already; a start straight in this scene makes them here.
    BuildAppManagers();
    ui::ScreenCanvas canvas = ui::MakeScreenCanvas("LoadingCanvas");
    auto& loading = BuildLoadingInfoScreen(canvas);
    auto& selectmode = BuildSelectmodeScreen(canvas);
    auto& profile = BuildLoadOrvanProfileScreen(canvas);
    auto& otp = BuildLoadingLoginOTPScreen(canvas);
    auto& noInternet = BuildNoInternetScreen(canvas);
    auto& serverDebug = BuildServerDebugPopup(canvas);
    auto& ban = BuildBanPopup(canvas);
    auto& popup = BuildAttentionPopup(canvas);

    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    // The screens are of different types, so the list names its element type: each address
    // converts to a BaseUIScreen pointer, which a bare braced list could not deduce.
    for (BaseUIScreen* screen : std::initializer_list<BaseUIScreen*>{
             &loading, &selectmode, &profile, &otp, &noInternet, &serverDebug, &ban, &popup})
        sm.uiScreens.emplace_back(*screen);
    // Only the loading screen is listed to open; the other seven are just registered.
    engine::GameObject::Create("SceneWrapper")
        .AddComponent<SceneWrapper>()
        .screensToActivate.emplace_back(loading);
}

// Makes no app-wide managers itself, so whatever here uses them relies on an earlier scene having
// built them.
void BuildGameplayLoadingScene() {
    ui::ScreenCanvas canvas = ui::MakeScreenCanvas("GameLoadingCanvas");
    auto& loading = BuildGameLoadingScreen(canvas);
    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    sm.uiScreens.emplace_back(loading);
    engine::GameObject::Create("SceneWrapper")
        .AddComponent<SceneWrapper>()
        .screensToActivate.emplace_back(loading);
}

}  // namespace game::content
