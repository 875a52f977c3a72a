#include "frontend/screens/Screen_LoadOrvanProfile.h"

#include "engine/core/GameObject.h"
#include "engine//core/Objects.h"
#include "engine/util/Log.h"
#include "foundation/ScreenManager.h"
#include "frontend/items/Item_OrvanIDDetails.h"
#include "frontend/screens/Screen_LoadingLoginOTP.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "online/MasterDataHolder.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

}  // namespace

void Screen_LoadOrvanProfile::ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = parent->GetChild(i);
        if (child && child->gameObject().GetComponent<Item_OrvanIDDetails>())
            engine::Destroy(child->gameObject());
    }
}

void Screen_LoadOrvanProfile::ClearData() {
    engine::log::Debug("cleardata");
    ClearChildren(Scroll_Parent.get());
}

void Screen_LoadOrvanProfile::Init() {
    ClearData();
    if (const MasterDataHolder* holder = MasterDataHolder::Instance.get())
        Profiledata = holder->OrvanLoginData;
    SetActive(obj_LoginID, true);
    SetActive(obj_LoginPanel1, false);
    if (!Profiledata.orvan_id.empty()) {
        SetOwnProfileData();
    } else {
        SetActive(obj_LoginPanel1, true);
        temp = Scroll_Parent;
        SetProfileHistoryData();
    }
}

Item_OrvanIDDetails* Screen_LoadOrvanProfile::MakeRow() {
    if (!item_OrvanIDprofile) {
        engine::log::Error("Screen_LoadOrvanProfile: no row template");
        return nullptr;
    }
    engine::GameObject& row = engine::Instantiate(item_OrvanIDprofile, temp.get());
    auto* item = row.GetComponent<Item_OrvanIDDetails>();
    if (item) item->_screen = engine::Ref<Screen_LoadOrvanProfile>(this);
    return item;
}

void Screen_LoadOrvanProfile::SetOwnProfileData() {
    SetActive(obj_LoginPanel1, true);
    temp = Scroll_Parent;
    if (Item_OrvanIDDetails* row = MakeRow()) row->SetCurrentActiveProfile(Profiledata);
    SetProfileHistoryData();
    if (engine::Transform* parent = temp.get(); parent && parent->childCount() > 2)
        SetActive(obj_LoginID, false);
}

void Screen_LoadOrvanProfile::SetProfileHistoryData() {
    const size_t n = Profiledata.Loginprofile_list.size();
    if (n == 0) {
        SetActive(obj_LoginID, true);
        gameObject().SetActive(true);
        return;
    }
    SetActive(obj_LoginID, n < 2);
    engine::log::Debug("SetProfileHistoryData");
    for (const OrvanLoginEntry& entry : Profiledata.Loginprofile_list) {
        if (Item_OrvanIDDetails* row = MakeRow()) row->setplayerdetail(entry);
    }
    gameObject().SetActive(true);
}

void Screen_LoadOrvanProfile::OnCloseBtn() {
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->DeactivateScreen<Screen_LoadOrvanProfile>();
        sm->ActivateScreen<Screen_Selectmode>();
    }
}

void Screen_LoadOrvanProfile::OnLogInWithOrvanID() {
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->DeactivateScreen<Screen_LoadOrvanProfile>();
        sm->ActivateScreen<Screen_LoadingLoginOTP>();
    }
}

}  // namespace game
