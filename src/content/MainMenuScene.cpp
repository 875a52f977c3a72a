#include "content/MainMenuScene.h"

#include "content/screens/MenuScreens.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_AccountDelete.h"
#include "content/screens/EmailVerifyScreens.h"
#include "frontend/screens/Screen_OrvanEmailVerify.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanUserName.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "frontend/screens/Screen_UpdateUserName.h"

namespace game::content {

namespace {

Screen_AttentionErrorPopup& BuildPopup(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& popup = AddScreen<Screen_AttentionErrorPopup>(canvas, "Screen_AttentionErrorPopup");
    PopupParts frame = AddPopupFrame(RectOf(popup), "Popup", {900.f, 800.f});
    popup.lbl_title = frame.title;
    popup.lbl_msg = frame.message;
    popup.iconRoot.reset(&frame.icon.gameObject());
    popup.iconImage = frame.icon;
    ButtonParts button = AddButton(frame.buttons, "btn_Button1", Place::At(anchor::kCentre, {480.f, 130.f}), "OKAY!");
    popup.btn_Button1 = button.button;
    popup.txt_Button1Text = button.caption;
    popup.sprError = sprite::kPopupError;
    popup.sprInfo = sprite::kPopupInfo;
    popup.sprPositive = sprite::kPopupPositive;
    popup.sprNegative = sprite::kPopupNegative;
    Bind(button.button, popup, &Screen_AttentionErrorPopup::OnOneButtonClick);
    return popup;
}

}  // namespace

void BuildMainMenuScene() {
    ui::ScreenCanvas canvas = ui::MakeScreenCanvas("MainMenuCanvas");
    auto& manager = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    // Drawn in this order: a screen opened over another comes later in the list.
    Screen_MainMenu& menu = BuildMainMenuScreen(canvas);
    manager.uiScreens.emplace_back(menu);
    manager.uiScreens.emplace_back(BuildProfileScreen(canvas));
    manager.uiScreens.emplace_back(BuildUpdateUserNameScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountScreen(canvas));
    manager.uiScreens.emplace_back(BuildAvatarSelectionScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountNameScreen(canvas));
    manager.uiScreens.emplace_back(BuildAccountDeleteScreen(canvas));
    manager.uiScreens.emplace_back(BuildOrvanEmailVerifyScreen(canvas));
    manager.uiScreens.emplace_back(BuildOrvanLoadExistingAccScreen(canvas));
    manager.uiScreens.emplace_back(BuildPopup(canvas));

    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    wrapper.screensToActivate.emplace_back(menu);
}

}  // namespace game::content
