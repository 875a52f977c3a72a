#pragma once
// The main menu scene's e-mail and one-time password screen, opened from the profile when the
// device has no current account. The same two steps as the loading scene's twin
// (Screen_LoadingLoginOTP), without the terms toggle; its buttons route through OnButtonPressed
// by the name of the button just pressed. An accepted password for an address that already
// belongs to an account hands over to Screen_OrvanLoadExistingAcc; otherwise the address is
// stored, the held sign-in data takes the account's identifiers and the avatar selection opens.
//
// The address is trimmed and checked before it is sent; the fields start empty.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "frontend/screens/OtpSignInScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_OrvanEmailVerify : public OtpSignInScreen {
public:
    engine::Ref<engine::GameObject> obj_MailPanel;
    engine::Ref<engine::InputField> inp_Mail;
    /// A mark shown when the address is well formed (after Return, while bl_emailedition).
    engine::Ref<engine::GameObject> obj_ValidMail;
    engine::Ref<engine::GameObject> obj_OtpPanel;
    engine::Ref<engine::InputField> inp_otp;
    /// Enables the Return-key check of the address; nothing sets it.
    bool bl_emailedition = false;

    void OnScreenEnabled() override { DefaultSetup(); }
    void OnScreenDisabled() override;
    void Update() override;

    void DefaultSetup();
    void Reset();
    /// Routes by the name of the selected object: "btn_Continue", "btn_Login", "btn_Close".
    void OnButtonPressed() override;
    std::string SetMail() const override;
    void SubmitMail();
    void EmailSuccess() override;
    bool checkvalidmail(const std::string& email) const;
    void SubmitOTP();
    void PasswordSuccess(const OrvanCommonLoginData& data) override;
    void Failure_OTP(int failure) override;
    void OnResendClick();
    void CloseOrvanMailScreen();

private:
    /// Checks through checkvalidmail, which logs the check.
    bool IsWellFormed(const std::string& address) const override { return checkvalidmail(address); }
};

}  // namespace game
