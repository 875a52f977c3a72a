#pragma once
// Widget trees of the start-up and sign-in screens (scenes 0, 1 and 3) and of the pop-ups that
// report through the scene's screen manager. Each builder makes its screen under `canvas`'s safe
// area, wires the screen's fields and buttons, and returns the screen; the scene builders
// register the screens with their ScreenManager.

#include "content/ui/Kit.h"

namespace game {
class Screen_Splash;
class Screen_LoadingInfo;
class Screen_GameLoading;
class Screen_Selectmode;
class Screen_LoadOrvanProfile;
class Screen_LoadingLoginOTP;
class Screen_NoInternet;
class Screen_AttentionErrorPopup;
class Screen_Server_Debug;
class Screen_Ban;
class OTPVerifyScreen;
}  // namespace game

namespace game::content {

/// The splash logo, centred on the deep-space background.
Screen_Splash& BuildSplashScreen(ui::ScreenCanvas& canvas);
/// The start-up loading screen: logo, bar and caption.
Screen_LoadingInfo& BuildLoadingInfoScreen(ui::ScreenCanvas& canvas);
/// The gameplay loading screen: logo, bar and caption.
Screen_GameLoading& BuildGameLoadingScreen(ui::ScreenCanvas& canvas);
/// Guest or account.
Screen_Selectmode& BuildSelectmodeScreen(ui::ScreenCanvas& canvas);
/// The stored accounts with their row template.
Screen_LoadOrvanProfile& BuildLoadOrvanProfileScreen(ui::ScreenCanvas& canvas);
/// E-mail step and one-time password step.
Screen_LoadingLoginOTP& BuildLoadingLoginOTPScreen(ui::ScreenCanvas& canvas);
Screen_NoInternet& BuildNoInternetScreen(ui::ScreenCanvas& canvas);
/// The attention pop-up with the four icon sprites.
Screen_AttentionErrorPopup& BuildAttentionPopup(ui::ScreenCanvas& canvas);
Screen_Server_Debug& BuildServerDebugPopup(ui::ScreenCanvas& canvas);
Screen_Ban& BuildBanPopup(ui::ScreenCanvas& canvas);
OTPVerifyScreen& BuildOTPVerifyScreen(ui::ScreenCanvas& canvas);

}  // namespace game::content
