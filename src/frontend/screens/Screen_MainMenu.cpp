/*
 * Handles the menu's buttons by opening other screens by name or by loading a scene. Each opening
 * copies the user name from the REST record into the label. Overlays share one path, OpenOverlay,
 * while the hangar closes the menu first.
 */
#include "frontend/screens/Screen_MainMenu.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/screens/ScreenActions.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"

namespace game {

void Screen_MainMenu::OnScreenEnabled() {
    SetUserName();
}

void Screen_MainMenu::OnScreenDisabled() {
    engine::log::Debug("mainmenu OnScreenDisabled");
    screens::TakeOffOpened(*this);
}

// The name is read afresh on each call and not cached. Without a REST manager the label is set to
// an empty text, so no earlier name stays on show.
void Screen_MainMenu::SetUserName() {
    const RestAPIManager* rest = RestAPIManager::Instance.get();
    const std::string name = rest ? rest->restUserInfo.sName : std::string();
    engine::log::Debug("Player Username: " + name);
    if (engine::Label* label = lbl_UserName.get()) label->SetText(name);
}

void Screen_MainMenu::Init() {
    SetUserName();
}

void Screen_MainMenu::OnClick_Play() {
    screens::ButtonSound();
    engine::log::Debug("Started Gameplay Scene");
    // Recorded before the load, since the scene loaded next is only the loading scene and not the
    // gameplay itself.
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get())
        holder->currentscene = OrvanFlarnScene::Gameplay;
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::GameplayLoading));
}

void Screen_MainMenu::OnClick_HangarMenu() {
    screens::ButtonSound();
    // The hangar replaces the menu; without one in the scene the menu stays.
    if (!screens::FindByName("Screen_Hangarmenu")) {
        screens::OpenByName("Screen_Hangarmenu", "Screen_MainMenu");
        return;
    }
    screens::Close<Screen_MainMenu>();
    screens::OpenByName("Screen_Hangarmenu", "Screen_MainMenu");
}

void Screen_MainMenu::OnClick_Leaderboard() {
    screens::ButtonSound();
    OpenOverlay("Screen_Leaderboard");
}

void Screen_MainMenu::OnClick_Settings() {
    screens::ButtonSound();
    OpenOverlay("Screen_Settings");
}

void Screen_MainMenu::OnClick_UserName() {
    screens::ButtonSound();
    OpenOverlay("Screen_ProfileData");
}

void Screen_MainMenu::OnClick_ClearPlayerPref() {
    Game::ClearData();
}

void Screen_MainMenu::OpenOverlay(const char* typeName) {
    // The check comes before the hiding because the overlay is what shows the content again when
    // it closes; hiding it for an absent screen would leave the menu blank. OpenByName is still
    // called then, for its log line.
    if (!screens::FindByName(typeName)) {
        screens::OpenByName(typeName, "Screen_MainMenu");
        return;
    }
    if (engine::GameObject* content = mainMenuContent.get()) content->SetActive(false);
    screens::OpenByName(typeName, "Screen_MainMenu");
}

}  // namespace game
