#pragma once
// Scenes 0, 1 and 3:
//   0 "SplashScene"      the app-wide managers (frame pacing included), the splash logo and the
//                        device-class check on its canvas; the logo sequence loads scene 1
//   1 "Loading"          the loading screen (opened by the scene's start-up list) with the
//                        sign-in mode, stored-accounts, e-mail and password screens, the
//                        no-connection pop-up, the server pop-ups and the attention pop-up
//   3 "GameplayLoading"  the gameplay loading screen, which loads the recorded scene to come

namespace game::content {

void BuildSplashScene();
void BuildLoadingScene();
void BuildGameplayLoadingScene();

}  // namespace game::content
