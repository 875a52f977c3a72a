/*
 * Assembles the main menu scene in one pass, from the back end of a data chain to its front. The
 * 3D stage comes first because it yields the texture that the hangar screen needs, then the canvas
 * that the screens are built on. The manager's list and the scene wrapper's list both refer to the
 * menu, so they act on one object and not on two copies.
 */
#include "content/MainMenuScene.h"

#include "content/HangarStage.h"
#include "content/screens/MenuScreens.h"
#include "content/screens/StartupScreens.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_AccountDelete.h"
#include "content/screens/EmailVerifyScreens.h"
#include "frontend/screens/Screen_OrvanEmailVerify.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_Hangarmenu.h"
#include "frontend/screens/Screen_Leaderboard.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanUserName.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "frontend/screens/Screen_Settings.h"
#include "frontend/screens/Screen_UpdateUserName.h"

namespace game::content {

void BuildMainMenuScene() {
    std::shared_ptr<engine::RenderTexture> preview = BuildHangarStage();
    ui::ScreenCanvas canvas = ui::MakeScreenCanvas("MainMenuCanvas");
    // The manager sits on an object of its own, apart from the canvas, and learns of a screen only
    // through uiScreens.
    auto& manager = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    // Drawn in this order: a screen opened over another comes later in the list.
    Screen_MainMenu& menu = BuildMainMenuScreen(canvas);
    manager.uiScreens.emplace_back(menu);
    // The texture is handed over here, so preview must not be used after this line.
    manager.uiScreens.emplace_back(BuildHangarScreen(canvas, std::move(preview)));
    manager.uiScreens.emplace_back(BuildProfileScreen(canvas));
    manager.uiScreens.emplace_back(BuildUpdateUserNameScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountScreen(canvas));
    manager.uiScreens.emplace_back(BuildAvatarSelectionScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountNameScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountDeleteScreen(canvas));
    manager.uiScreens.emplace_back(BuildOrvanEmailVerifyScreen(canvas));
    manager.uiScreens.emplace_back(BuildOrvanLoadExistingAccScreen(canvas));
    manager.uiScreens.emplace_back(BuildSettingsScreen(canvas));
    manager.uiScreens.emplace_back(BuildLeaderboardScreen(canvas));
    manager.uiScreens.emplace_back(BuildAttentionPopup(canvas));

    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    // Only the menu is listed for activation; the other screens are known to the manager alone.
    wrapper.screensToActivate.emplace_back(menu);
}

}  // namespace game::content
