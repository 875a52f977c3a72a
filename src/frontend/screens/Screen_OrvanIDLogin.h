#pragma once
// The account page of a signed-in account, opened from the profile's account button: the
// account identifier, e-mail address, avatar and avatar background of the kept sign-in record,
// with the ways to the avatar picker, the account-name editor, the account-deletion page and
// log-out (behind a confirmation panel).
//
// A confirmed log-out deletes "LoginMode" and "emailid", drops the socket, keeps the log-out
// reply as the sign-in record and restarts the game from the splash scene.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_OrvanIDLogin : public BaseUIScreen {
public:
    engine::Ref<engine::Image> img_ProfilePic;
    engine::Ref<engine::Image> img_ProfileBG;
    /// The account name; written only by the account-name editor after a confirmed change.
    engine::Ref<engine::Label> lbl_Username;
    engine::Ref<engine::Label> lbl_OrvanId;
    engine::Ref<engine::Label> lbl_email;
    /// The record shown: a copy of the kept sign-in record as it was when the page opened.
    OrvanCommonLoginData loginData;
    /// The log-out confirmation panel.
    engine::Ref<engine::GameObject> obj_LogoutPanel;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    /// Fills the page from the kept sign-in record and hides the log-out panel.
    void SetLoginScreen();

    // ---- Button handlers.
    /// Back to the profile.
    void CloseOrvanId();
    void ChangeAvaterIcon();
    void ChangeName();
    void LogOutPanel();
    void CancelLogOut();
    /// Sends the log-out request.
    void OrvanLogOut();
    void DeleteAccount();

    void LogOutSuccess(const OrvanCommonLoginData& data);
    void failure(int code);

private:
    /// What a confirmed log-out does; needs nothing of the page.
    static void LogOutSuccessStatic(const OrvanCommonLoginData& data);
};

}  // namespace game
