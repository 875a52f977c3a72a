#pragma once
// The account-name editor, opened from the account page: shows the account's avatar and sends
// a non-empty name ("reqUpdateOrvanData" with the account's "email" and "name"). A confirmed
// name appears on the account page and clears is_name_editable in the kept sign-in record; the
// user record's name and the menu's greeting stay as they are (that is the user name, changed
// in Screen_UpdateUserName).
//
// The editor has a close button as well, so the player can leave it without sending a name.
// The name shown after a confirmation is the one that was sent. A reply that comes once the
// editor has closed still clears is_name_editable but changes nothing on screen.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_OrvanUserName : public BaseUIScreen {
public:
    engine::Ref<engine::Image> img_SelectedAvatar;
    engine::Ref<engine::Image> img_SelectedBg;
    engine::Ref<engine::InputField> inp_UserName;

    /// The record the editor works on: empty until the first opening, the kept sign-in record
    /// of MasterDataHolder (read live) from then on.
    const OrvanCommonLoginData& LoginData() const;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    /// Shows the record's avatar and background.
    void Init();
    /// Sends the field's text, unless it is empty.
    void NameSubmit();
    /// The confirmation of `name`, sent in the editor's opening `opening`.
    void NameSuccess(const std::string& name, int opening);
    void Failure(int code);
    /// Closes the editor without sending; the account page beneath stays open.
    void OnClick_Close();
    /// Does nothing.
    void ClearData();

private:
    OrvanCommonLoginData emptyLoginData_;
    bool usesKeptRecord_ = false;
    int opening_ = 0;
};

}  // namespace game
