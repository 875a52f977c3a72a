#pragma once
// The stored-accounts screen: one row for the device's current account (when it has one), then
// one per account the sign-in data remembers for the device. The log-in button (to the e-mail
// and one-time password screen) shows while fewer than two remembered accounts are listed and
// the list holds at most two rows. Rows are made each time the screen opens and destroyed each
// time it closes.

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Item_OrvanIDDetails;

class Screen_LoadOrvanProfile : public BaseUIScreen {
public:
    /// The panel that holds the rows.
    engine::Ref<engine::GameObject> obj_LoginPanel1;
    /// The log-in button.
    engine::Ref<engine::GameObject> obj_LoginID;
    /// The parent of the rows.
    engine::Ref<engine::Transform> Scroll_Parent;
    /// The row template; its root carries an Item_OrvanIDDetails.
    engine::Prefab item_OrvanIDprofile;
    /// The sign-in data shown.
    OrvanCommonLoginData Profiledata;
    /// Where new rows are placed (always Scroll_Parent).
    engine::Ref<engine::Transform> temp;

    void OnScreenEnabled() override { Init(); }
    void OnScreenDisabled() override { ClearData(); }

    void Init();
    void ClearData();
    void SetOwnProfileData();
    void SetProfileHistoryData();
    /// Closes this screen and opens the sign-in mode screen.
    void OnCloseBtn();
    /// Closes this screen and opens the e-mail and one-time password screen.
    void OnLogInWithOrvanID();
    /// Destroys, from the last child to the first, each child that carries an Item_OrvanIDDetails.
    static void ClearChildren(engine::Transform* parent);

private:
    Item_OrvanIDDetails* MakeRow();
};

}  // namespace game
