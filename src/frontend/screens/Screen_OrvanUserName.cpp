/*
 * Sends a new account name and, once it is confirmed, shows it on the account page and closes the
 * editor. The counter opening_ links a reply to the opening that sent it: NameSubmit captures its
 * value and NameSuccess compares it. The record is reached through LoginData at each use, so the
 * avatar and address follow the kept record.
 */
#include "frontend/screens/Screen_OrvanUserName.h"

#include "engine/util/Log.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/WebSocketManager.h"

namespace game {

const OrvanCommonLoginData& Screen_OrvanUserName::LoginData() const {
    // The reference points into the holder's own record or into the empty member, so it shows
    // later changes; nothing is copied.
    if (usesKeptRecord_) {
        if (const MasterDataHolder* holder = MasterDataHolder::Instance.get())
            return holder->OrvanLoginData;
    }
    return emptyLoginData_;
}

void Screen_OrvanUserName::OnScreenEnabled() {
    // Counted on opening and on closing: a name sent in opening 1 finds 2 after the close and 3
    // after a reopening, so its late reply never matches.
    ++opening_;
    // The switch happens at the first opening that finds a holder and is never undone.
    if (LoginData().orvan_id.empty() && MasterDataHolder::Instance) usesKeptRecord_ = true;
    Init();
}

void Screen_OrvanUserName::OnScreenDisabled() {
    ++opening_;
}

void Screen_OrvanUserName::Init() {
    if (engine::Image* i = img_SelectedAvatar.get())
        i->SetSprite(screens::AvatarPicture(LoginData().avatar_id));
    if (engine::Image* i = img_SelectedBg.get())
        i->SetSprite(screens::AvatarBackground(LoginData().avatarbg_id));
}

void Screen_OrvanUserName::NameSubmit() {
    const std::string name = inp_UserName ? inp_UserName->text() : std::string();
    if (name.empty()) return;
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvanDataUpdateEmit) {
        engine::log::Warning("Screen_OrvanUserName: no socket manager, the name is not sent");
        return;
    }
    // Held as a Ref and tested in the reply, because the editor may be gone by then; the edit flag
    // is cleared in that case too.
    engine::Ref<Screen_OrvanUserName> self(this);
    const int opening = opening_;
    sockets->orvanDataUpdateEmit->Emitname(
        LoginData().email, name,
        [self, name, opening] {
            if (self) {
                self->NameSuccess(name, opening);
            } else if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
                holder->OrvanLoginData.is_name_editable = false;
            }
            engine::log::Debug("namesuccess");
        },
        [](int code) { engine::log::Debug("Failed name change" + std::to_string(code)); });
}

void Screen_OrvanUserName::NameSuccess(const std::string& name, int opening) {
    // Done before the opening check, since the server has accepted the name whether or not the
    // editor is still showing.
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get())
        holder->OrvanLoginData.is_name_editable = false;
    if (opening != opening_ || !IsScreenEnabled()) {
        engine::log::Debug("Screen_OrvanUserName: the reply came after the editor closed");
        return;
    }
    if (Screen_OrvanIDLogin* page = screens::Find<Screen_OrvanIDLogin>()) {
        if (engine::Label* label = page->lbl_Username.get()) label->SetText(name);
    }
    screens::HideOwnObject(*this);
    screens::Close<Screen_OrvanUserName>();
}

void Screen_OrvanUserName::Failure(int code) {
    engine::log::Debug("failure" + std::to_string(code));
}

void Screen_OrvanUserName::OnClick_Close() {
    // A name already sent is not called back; its reply still reaches NameSuccess, which then
    // leaves the screen alone.
    screens::HideOwnObject(*this);
    screens::Close<Screen_OrvanUserName>();
}

void Screen_OrvanUserName::ClearData() {}

}  // namespace game
