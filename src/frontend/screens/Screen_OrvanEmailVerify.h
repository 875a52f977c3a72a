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
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_OrvanEmailVerify : public BaseUIScreen {
public:
    engine::Ref<engine::GameObject> obj_MailPanel;
    engine::Ref<engine::InputField> inp_Mail;
    /// A mark shown when the address is well formed (after Return, while bl_emailedition).
    engine::Ref<engine::GameObject> obj_ValidMail;
    engine::Ref<engine::GameObject> obj_OtpPanel;
    engine::Ref<engine::InputField> inp_otp;
    engine::Ref<engine::Label> lbl_OtpTimer;
    engine::Ref<engine::GameObject> obj_Resendbtn;
    int32_t resendTime = 90;
    int32_t duration = 0;
    float startTime = 0.f;
    std::string s_mail;
    /// Enables the Return-key check of the address; nothing sets it.
    bool bl_emailedition = false;
    bool isOTPSend = false;
    int32_t timerMin = 0;
    int32_t timerSec = 0;
    std::string timer;

    void OnScreenEnabled() override { DefaultSetup(); }
    void OnScreenDisabled() override;
    void Update() override;

    void DefaultSetup();
    void Reset();
    /// Routes by the name of the selected object: "btn_Continue", "btn_Login", "btn_Close".
    void OnButtonPressed() override;
    /// The address as it will be sent: the field's text without surrounding white space.
    std::string SetMail() const;
    void SubmitMail();
    void EmailSuccess();
    void Failure_Email(int failure);
    bool checkvalidmail(const std::string& email) const;
    void SubmitOTP();
    void PasswordSuccess(const OrvanCommonLoginData& data);
    void Failure_OTP(int failure);
    void OnResendClick();
    void CalculateTimeforOTP();
    void DisplayTime();
    void CloseOrvanMailScreen();
};

}  // namespace game
