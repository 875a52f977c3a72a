/*
 * Fills the profile labels from a copy of the user record and routes the player to the account
 * screens, the name editor or back to the menu. Two managers feed it: RestAPIManager supplies the
 * figures, while MasterDataHolder's orvan_id alone decides where the account button leads.
 */
#include "frontend/screens/Screen_ProfileData.h"

#include <cstdio>

#include "engine/util/Log.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "frontend/screens/Screen_UpdateUserName.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"

namespace game {

std::string Screen_ProfileData::FormatDistance(int32_t distance) {
    char text[32];
    // Division is done in float and the text is rounded, not cut: 1234 gives "1.2km" and 999 gives
    // "1.0km". The largest int32_t comes to about 2147483 km, which fits the buffer easily.
    std::snprintf(text, sizeof text, "%.1fkm", static_cast<float>(distance) / 1000.f);
    return text;
}

const char* Screen_ProfileData::AccountScreenFor(const std::string& orvanId) {
    return orvanId.empty() ? "Screen_OrvanEmailVerify" : "Screen_OrvanIDLogin";
}

void Screen_ProfileData::OnScreenEnabled() {
    SetData();
}

void Screen_ProfileData::OnScreenDisabled() {
    engine::log::Debug("Profile Data Disabled OnScreenDisabled");
    screens::TakeOffOpened(*this);
}

void Screen_ProfileData::SetData() {
    const RestAPIManager* rest = RestAPIManager::Instance.get();
    // Without a REST client the labels are filled from a default UserInfo, so they do not keep old
    // values.
    const UserInfo record = rest ? rest->restUserInfo : UserInfo{};
    engine::log::Debug("Player Username: " + record.sName);
    if (engine::Label* l = lbl_UserName.get()) l->SetText(record.sName);
    if (engine::Label* l = txt_PlayerHighScore.get()) l->SetText(std::to_string(record.nHighScore));
    if (engine::Label* l = txt_PlayerDistance.get()) l->SetText(FormatDistance(record.nDistance));
}

void Screen_ProfileData::Init() {
    SetData();
}

void Screen_ProfileData::OnClick_OrvanID() {
    screens::ButtonSound();
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    // A missing holder counts as having no account and leads to the e-mail sign-in.
    const char* target = AccountScreenFor(holder ? holder->OrvanLoginData.orvan_id : "");
    // Without the account screen in the scene the page stays open rather than leaving the
    // menu with its content hidden.
    if (!screens::FindByName(target)) {
        screens::OpenByName(target, "Screen_ProfileData");
        return;
    }
    screens::Close<Screen_ProfileData>();
    screens::OpenByName(target, "Screen_ProfileData");
}

void Screen_ProfileData::OnClick_UserName() {
    screens::ButtonSound();
    screens::Close<Screen_ProfileData>();
    screens::Open<Screen_UpdateUserName>();
}

void Screen_ProfileData::OnClick_Close() {
    screens::ButtonSound();
    if (Screen_MainMenu* menu = screens::Find<Screen_MainMenu>()) {
        // This is the one exit that brings the menu's content back; the other two buttons hand
        // over to a further screen and leave it as it is.
        if (engine::GameObject* content = menu->mainMenuContent.get()) content->SetActive(true);
    }
    screens::Close<Screen_ProfileData>();
}

}  // namespace game
