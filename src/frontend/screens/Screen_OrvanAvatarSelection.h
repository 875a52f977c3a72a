#pragma once
// The avatar and background picker of an account: one slot per registry avatar (the default
// avatar 0 and entries without a picture get none), built once and reused by later openings.
// It is opened right after a new account's e-mail and one-time password were verified (with the
// verification reply through `setup`) and from the account page. A confirmed choice is sent
// ("reqUpdateOrvanData" with the account's address, "avatar" and "avatar_bg"), written into the
// kept sign-in record and the user record, and leads to the account page.
//
// Each opening resets the choice to the record's avatar and background and shows exactly that
// choice: the marked slots and the previews are what a submit would send. With the default
// avatar (0) chosen no avatar slot carries the mark. Closing the picker returns to the account
// page (or, while the device has no account, to the profile), so the menu never stays with its
// content hidden and nothing open. A reply that comes once the picker has closed still updates
// the records but changes nothing on screen.

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/BaseUIScreen.h"
#include "foundation/GamePrefabs.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Object_AvatarSlot;

class Screen_OrvanAvatarSelection : public BaseUIScreen {
public:
    engine::Ref<engine::Image> img_SelectedAvatar;
    engine::Ref<engine::Image> img_SelectedBg;
    engine::Ref<engine::RectTransform> tra_AvatarParent;
    engine::Ref<engine::RectTransform> tra_BgParent;
    /// Slot templates; each copy carries an Object_AvatarSlot on its root.
    engine::Prefab AvatarSlot;
    engine::Prefab BgSlot;
    std::vector<engine::Ref<Object_AvatarSlot>> list_Avatar;
    std::vector<engine::Ref<Object_AvatarSlot>> list_AvatarBg;
    int selected_avatarID = 0;
    int selected_bgID = 0;

    /// The record the picker works on: the one last handed to setup (the kept sign-in record of
    /// MasterDataHolder, read live, when that was it); an empty record before the first setup.
    const OrvanCommonLoginData& LoginData() const;

    /// Takes `data` as the record to work on and previews its avatar and background.
    void setup(const OrvanCommonLoginData& data);
    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    /// Builds the slots (once) from the registry.
    void Init();
    void InitializeAvatar(const std::vector<GamePrefabs::AvatarData>& allIDs, int curr_avataR_ID);
    void InitializeBG(const std::vector<GamePrefabs::AvatarData>& allIDs, int bg_ID);
    /// Picks avatar `ID` when a slot carries it (mark and preview); otherwise clears every mark
    /// and keeps the choice.
    void SetSelectedAvatar(int ID);
    void SetSelectedBG(int ID);

    /// Sends the choice.
    void OnClick_Submit();
    /// The reply to a submit made in the picker's opening `opening`.
    void Success(const OrvanCommonLoginData& data, int opening);
    void Failure(int code);
    /// Closes the picker and returns to the account page, or to the profile without an account.
    void OnClick_Close();

private:
    /// Marks the slots of the chosen avatar and background and previews them.
    void ShowChoice();
    void HideAndClose();

    OrvanCommonLoginData ownLoginData_;
    bool usesKeptRecord_ = false;
    int opening_ = 0;
};

}  // namespace game
