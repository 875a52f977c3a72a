#pragma once
// Scene 1's account sign-in by e-mail address and one-time password (OTP), opened from the
// stored-accounts screen. The e-mail step needs the terms of use accepted; the address is
// trimmed and checked before it is sent. Once the back end has accepted the address it issues
// an OTP and the OTP step shows a 90 s countdown, after which the code can be sent again. A
// six-character OTP that the back end accepts signs the device in to the account: "emailid"
// (the reply's address) and "LoginMode" 1 are stored, the socket is dropped and the REST sign-in
// runs again, after which the loading screen carries on from 0.25; a failure of that sign-in
// opens the "Server Error" pop-up with "Retry".
//
// The two fields show "Enter Email" and "Enter OTP" as placeholder hints, never as their text.
// The countdown follows the engine's scaled time and runs only while the screen is shown.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_LoadingLoginOTP : public BaseUIScreen {
public:
    static constexpr const char* kEmailHint = "Enter Email";
    static constexpr const char* kOtpHint = "Enter OTP";
    static constexpr size_t kOtpLength = 6;

    engine::Ref<engine::GameObject> obj_Email;
    engine::Ref<engine::GameObject> obj_OTP;
    engine::Ref<engine::InputField> input_Email;
    engine::Ref<engine::InputField> input_OTP;
    engine::Ref<engine::Label> lbl_OtpTimer;
    engine::Ref<engine::GameObject> obj_Resendbtn;
    engine::Ref<engine::GameObject> obj_CloseBtn;
    engine::Ref<engine::Toggle> toggleTerms;
    engine::Ref<engine::Button> btnSubmitEmail;
    engine::Ref<engine::Label> nextText;
    /// Length of the countdown, seconds.
    int32_t resendTime = 90;
    /// Seconds left.
    int32_t duration = 0;
    /// Engine time (scaled seconds) after which the next tick comes.
    float startTime = 0.f;
    int32_t timerMin = 0;
    int32_t timerSec = 0;
    std::string timer;
    /// The address last submitted.
    std::string s_mail;
    /// The countdown is running.
    bool isOTPSend = false;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    void Update() override;

    void Init();
    void EmailEnable();
    void UpdateSubmitEmailButtonState();
    void InputSelect();
    void InputOtpSelect();
    /// The address as it will be sent: the field's text without surrounding white space.
    std::string SetMail() const;
    void SubmitEmail();
    void ResendOTP() { SubmitEmail(); }
    void EmailSuccess();
    void Failure_Email(int failure);
    void SubmitOTP();
    void PasswordSuccess(const OrvanCommonLoginData& data);
    void Failure_OTP(int failure);
    void OnDeviceLoginFailed(int error);
    void CloseScreen();
    void OnCloseClick();
    void CalculateTimeforOTP();
    void DisplayTime();
    void OnResendClick();
    void PrivacyPolicyButton();
    void TermsOfUseButton();
    void OnTermsToggleChanged(bool isOn);

    /// Opens the attention pop-up with the Error icon, the button "OK" and no action.
    static void ShowPopup(const std::string& title, const std::string& message);

private:
    void SetHint(const engine::Ref<engine::InputField>& field, const char* hint);
    int toggleListener_ = 0;
};

}  // namespace game
