/*
 * Lets the player choose an avatar and a background from slots built out of the prefab registry,
 * and sends the pair over the socket. The current choice lives in selected_avatarID and
 * selected_bgID; it starts from the login record at each opening, changes as slots are picked and
 * reaches the records only when a reply confirms it. Slots are built once and reused, so later
 * openings only mark them again. The opening_ counter ties each reply to the opening that sent it,
 * so a late one updates the records without moving the screens.
 */
#include "frontend/screens/Screen_OrvanAvatarSelection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "frontend/items/Object_AvatarSlot.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {


/// Builds one slot per registry entry but the default (position 0) and entries without the
/// picture `picture`, in registry order, under `parent`.
template <class SetPicture>
void BuildSlots(Screen_OrvanAvatarSelection& picker, const engine::Prefab& slotTemplate,
                engine::RectTransform* parent,
                const std::vector<GamePrefabs::AvatarData>& allIDs,
                std::string GamePrefabs::AvatarData::*picture, SetPicture setPicture,
                std::vector<engine::Ref<Object_AvatarSlot>>& list) {
    // Nothing is added to the list here, so it stays empty and the next opening tries to build
    // again.
    if (!slotTemplate) {
        engine::log::Warning("Screen_OrvanAvatarSelection: no slot template");
        return;
    }
    // The slot keeps the entry's registry position as its identifier, even across gaps: with four
    // entries of which entry 2 has no picture, slots 1 and 3 are built.
    for (size_t i = 1; i < allIDs.size(); ++i) {
        if ((allIDs[i].*picture).empty()) continue;
        engine::GameObject& copy =
            engine::Instantiate(slotTemplate, parent ? &parent->transform() : nullptr);
        // Named by the identifier it shows, so a player's script can press a given slot.
        copy.SetName(slotTemplate.name + "_" + std::to_string(i));
        auto* slot = copy.GetComponent<Object_AvatarSlot>();
        if (!slot) {
            engine::log::Warning("Screen_OrvanAvatarSelection: the slot template has no slot");
            // Every copy comes from the same template, so the remaining entries would fail alike
            // and the loop ends.
            return;
        }
        (slot->*setPicture)(static_cast<int>(i));
        // Gives the slot its way back to this picker.
        slot->Avatarselectionscree.reset(&picker);
        list.emplace_back(slot);
    }
}

}  // namespace

// Returns the shared record itself while usesKeptRecord_ is set, so changes made to it elsewhere
// show up here; otherwise, or when the holder is gone, the picker's own copy.
const OrvanCommonLoginData& Screen_OrvanAvatarSelection::LoginData() const {
    if (usesKeptRecord_) {
        if (const MasterDataHolder* holder = MasterDataHolder::Instance.get())
            return holder->OrvanLoginData;
    }
    return ownLoginData_;
}

void Screen_OrvanAvatarSelection::setup(const OrvanCommonLoginData& data) {
    engine::log::Debug("setup OrvanCommonLoginData" + std::to_string(data.avatar_id));
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    // Compares addresses, not contents: only the holder's own record is read in place. Any other
    // record is copied, so the caller's object need not outlive this call.
    usesKeptRecord_ = holder && &data == &holder->OrvanLoginData;
    if (!usesKeptRecord_) ownLoginData_ = data;
    if (engine::Image* image = img_SelectedAvatar.get())
        image->SetSprite(screens::AvatarPicture(data.avatar_id));
    if (engine::Image* image = img_SelectedBg.get())
        image->SetSprite(screens::AvatarBackground(data.avatarbg_id));
}

void Screen_OrvanAvatarSelection::OnScreenEnabled() {
    // Counted at opening and at closing alike. A submit made at count 1 no longer matches after
    // the picker closes (2) or opens again (3).
    ++opening_;
    selected_avatarID = LoginData().avatar_id;
    selected_bgID = LoginData().avatarbg_id;
    // An empty orvan_id means no usable record was handed over, so the picker switches to the
    // shared one and takes both identifiers again from there.
    if (LoginData().orvan_id.empty()) {
        if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
            setup(holder->OrvanLoginData);
            selected_avatarID = LoginData().avatar_id;
            selected_bgID = LoginData().avatarbg_id;
        }
    }
    // The slots must exist before ShowChoice can mark them.
    Init();
    ShowChoice();
}

void Screen_OrvanAvatarSelection::OnScreenDisabled() {
    ++opening_;
}

void Screen_OrvanAvatarSelection::Init() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return;
    InitializeAvatar(holder->Prefabs().AvatarInfo, LoginData().avatar_id);
    InitializeBG(holder->Prefabs().AvatarInfo, LoginData().avatarbg_id);
}

void Screen_OrvanAvatarSelection::InitializeAvatar(
    const std::vector<GamePrefabs::AvatarData>& allIDs, int curr_avataR_ID) {
    // A filled list means the slots were built at an earlier opening. Building again would double
    // them, and the selection set by OnScreenEnabled already holds.
    if (!list_Avatar.empty()) return;
    selected_avatarID = curr_avataR_ID;
    BuildSlots(*this, AvatarSlot, tra_AvatarParent.get(), allIDs, &GamePrefabs::AvatarData::icon,
               &Object_AvatarSlot::SetAvatarImage, list_Avatar);
}

void Screen_OrvanAvatarSelection::InitializeBG(const std::vector<GamePrefabs::AvatarData>& allIDs,
                                               int bg_ID) {
    if (!list_AvatarBg.empty()) return;
    selected_bgID = bg_ID;
    BuildSlots(*this, BgSlot, tra_BgParent.get(), allIDs, &GamePrefabs::AvatarData::BG,
               &Object_AvatarSlot::SetAvatarBg, list_AvatarBg);
}

// The large pictures follow the selected identifiers and not the slots, so a choice without a
// slot, such as the default at position 0, still shows although nothing is marked.
void Screen_OrvanAvatarSelection::ShowChoice() {
    for (const auto& slot : list_Avatar)
        if (slot) slot->SetMarked(slot->n_AvatarID == selected_avatarID);
    for (const auto& slot : list_AvatarBg)
        if (slot) slot->SetMarked(slot->n_BgID == selected_bgID);
    if (engine::Image* image = img_SelectedAvatar.get())
        image->SetSprite(screens::AvatarPicture(selected_avatarID));
    if (engine::Image* image = img_SelectedBg.get())
        image->SetSprite(screens::AvatarBackground(selected_bgID));
}

// The choice and the large picture change only when a slot matches, so an identifier without a
// slot never becomes the choice. Nothing is sent until OnClick_Submit.
void Screen_OrvanAvatarSelection::SetSelectedAvatar(int ID) {
    for (const auto& slot : list_Avatar) {
        if (!slot) continue;
        if (slot->n_AvatarID == ID) {
            slot->SetMarked(true);
            selected_avatarID = ID;
            if (engine::Image* image = img_SelectedAvatar.get())
                image->SetSprite(screens::AvatarPicture(ID));
        } else {
            slot->SetMarked(false);
        }
    }
}

void Screen_OrvanAvatarSelection::SetSelectedBG(int ID) {
    for (const auto& slot : list_AvatarBg) {
        if (!slot) continue;
        if (slot->n_BgID == ID) {
            slot->SetMarked(true);
            selected_bgID = ID;
            if (engine::Image* image = img_SelectedBg.get())
                image->SetSprite(screens::AvatarBackground(ID));
        } else {
            slot->SetMarked(false);
        }
    }
}

void Screen_OrvanAvatarSelection::OnClick_Submit() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->orvanDataUpdateEmit) {
        engine::log::Warning("Screen_OrvanAvatarSelection: no socket manager, nothing sent");
        return;
    }
    // Not bound to the picker: a confirmed change reaches the records even after a scene change.
    engine::Ref<Screen_OrvanAvatarSelection> self(this);
    // Copied into the reply handler, so the value stays that of the moment of sending while
    // opening_ moves on.
    const int opening = opening_;
    sockets->orvanDataUpdateEmit->EmitAvatarDetails(
        LoginData().email, selected_avatarID, selected_bgID,
        [self, opening](const OrvanCommonLoginData& data) {
            if (self) {
                self->Success(data, opening);
                return;
            }
            // With the picker destroyed, only the shared records are left to update; there is no
            // screen to close or open.
            if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
                holder->OrvanLoginData.avatar_id = data.avatar_id;
                holder->OrvanLoginData.avatarbg_id = data.avatarbg_id;
            }
            if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
                rest->restUserInfo.nAvatarId = data.avatar_id;
                rest->restUserInfo.nAvatarBg = data.avatarbg_id;
            }
        },
        {*this, [this](int code) { Failure(code); }});
}

// Stores the identifiers from the reply, not the local selection, and does so before the check on
// the opening, because a confirmed change counts even if the player has left.
void Screen_OrvanAvatarSelection::Success(const OrvanCommonLoginData& data, int opening) {
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
        holder->OrvanLoginData.avatar_id = data.avatar_id;
        holder->OrvanLoginData.avatarbg_id = data.avatarbg_id;
    }
    ownLoginData_.avatar_id = data.avatar_id;
    ownLoginData_.avatarbg_id = data.avatarbg_id;
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
        rest->restUserInfo.nAvatarId = data.avatar_id;
        rest->restUserInfo.nAvatarBg = data.avatarbg_id;
    }
    // The count also catches a picker that was closed and opened again, which is enabled but
    // belongs to a newer opening; closing it now would interrupt the player.
    if (opening != opening_ || !IsScreenEnabled()) {
        engine::log::Debug("Screen_OrvanAvatarSelection: the reply came after the picker closed");
        return;
    }
    HideAndClose();
    screens::Open<Screen_OrvanIDLogin>();
}

// The picker stays open with its selection intact, so the player can submit again.
void Screen_OrvanAvatarSelection::Failure(int code) {
    engine::log::Debug("failure" + std::to_string(code));
}

void Screen_OrvanAvatarSelection::HideAndClose() {
    screens::HideOwnObject(*this);
    screens::Close<Screen_OrvanAvatarSelection>();
}

// An unsent choice is dropped, as the next opening starts from the login record again.
void Screen_OrvanAvatarSelection::OnClick_Close() {
    HideAndClose();
    const Screen_OrvanIDLogin* page = screens::Find<Screen_OrvanIDLogin>();
    // The sign-in page is still open underneath, so closing the picker is enough.
    if (page && page->IsScreenEnabled()) return;
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    // Returns to the sign-in page only if an account is known and the scene holds that page; in
    // all other cases the profile page opens.
    if (holder && !holder->OrvanLoginData.orvan_id.empty() && page)
        screens::Open<Screen_OrvanIDLogin>();
    else
        screens::Open<Screen_ProfileData>();
}

}  // namespace game
