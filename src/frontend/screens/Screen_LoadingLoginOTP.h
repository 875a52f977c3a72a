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
#include "frontend/screens/OtpSignInScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_LoadingLoginOTP : public OtpSignInScreen {
public:
    static constexpr const char* kEmailHint = "Enter Email";
    static constexpr const char* kOtpHint = "Enter OTP";

    engine::Ref<engine::GameObject> obj_Email;
    engine::Ref<engine::GameObject> obj_OTP;
    engine::Ref<engine::InputField> input_Email;
    engine::Ref<engine::InputField> input_OTP;
    engine::Ref<engine::GameObject> obj_CloseBtn;
    engine::Ref<engine::Toggle> toggleTerms;
    engine::Ref<engine::Button> btnSubmitEmail;
    engine::Ref<engine::Label> nextText;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    void Update() override;

    void Init();
    void EmailEnable();
    void UpdateSubmitEmailButtonState();
    void InputSelect();
    void InputOtpSelect();
    std::string SetMail() const override;
    void SubmitEmail();
    void ResendOTP() { SubmitEmail(); }
    void EmailSuccess() override;
    void SubmitOTP();
    void PasswordSuccess(const OrvanCommonLoginData& data) override;
    void Failure_OTP(int failure) override;
    void OnDeviceLoginFailed(int error);
    void CloseScreen();
    void OnCloseClick();
    void OnResendClick();
    void PrivacyPolicyButton();
    void TermsOfUseButton();
    void OnTermsToggleChanged(bool isOn);

private:
    /// The close button comes back with the resend button.
    void OnCountdownOver() override;
    void SetHint(const engine::Ref<engine::InputField>& field, const char* hint);
    int toggleListener_ = 0;
};

}  // namespace game
