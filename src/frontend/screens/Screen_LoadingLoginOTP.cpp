/*
 * Runs a two-step sign-in on one screen by switching between two panels, obj_Email and obj_OTP.
 * Inherited calls send the address and the code, and the overrides EmailSuccess, PasswordSuccess
 * and Failure_OTP move the screen on once a result is in. Opening the screen resets it to the
 * e-mail step with the terms unticked, and Update drives the resend countdown while isOTPSend is
 * set. An accepted code stores its settings before the device sign-in starts, and the screen then
 * closes without waiting for the outcome.
 */
#include "frontend/screens/Screen_LoadingLoginOTP.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {

// An unset reference counts as inactive, so callers need no null check of their own.
bool IsActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.get();
    return go && go->activeSelf();
}

}  // namespace

void Screen_LoadingLoginOTP::OnScreenEnabled() {
    Init();
}

void Screen_LoadingLoginOTP::OnScreenDisabled() {
    // A toggleListener_ of 0 means that nothing is registered, so disabling twice does no harm.
    if (engine::Toggle* toggle = toggleTerms.get(); toggle && toggleListener_) {
        toggle->onValueChanged.RemoveListener(toggleListener_);
        toggleListener_ = 0;
    }
}

void Screen_LoadingLoginOTP::Init() {
    if (engine::Toggle* toggle = toggleTerms.get()) {
        // Init can run again without a disable in between; dropping the earlier listener first
        // keeps one tick from calling the handler twice.
        if (toggleListener_) toggle->onValueChanged.RemoveListener(toggleListener_);
        toggleListener_ =
            toggle->onValueChanged.AddListener([this](bool on) { OnTermsToggleChanged(on); });
        // The terms have to be accepted anew at each opening. The silent reset does not reach the
        // listener, which is why the button state is refreshed explicitly at the end of Init.
        toggle->SetIsOnWithoutNotify(false);
    }
    EmailEnable();
    UpdateSubmitEmailButtonState();
}

void Screen_LoadingLoginOTP::SetHint(const engine::Ref<engine::InputField>& field,
                                     const char* hint) {
    engine::InputField* input = field.get();
    if (!input) return;
    // The field must be empty for its placeholder to show, and clearing it silently keeps the
    // reset from looking like typing to the field's listeners.
    input->SetTextWithoutNotify("");
    if (auto* label = dynamic_cast<engine::Label*>(input->placeholder.get())) label->SetText(hint);
    input->UpdateLabel();
}

// Leaves the terms toggle alone, so calling this on its own keeps an acceptance already given;
// only Init clears it.
void Screen_LoadingLoginOTP::EmailEnable() {
    SetHint(input_Email, kEmailHint);
    SetActive(obj_Email, true);
    SetActive(obj_OTP, false);
    // Clearing isOTPSend stops Update from counting, and the two values below put the countdown
    // back to its full length.
    isOTPSend = false;
    duration = resendTime;
    startTime = 0.f;
    SetActive(obj_Resendbtn, false);
    SetActive(obj_CloseBtn, true);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(false);
}

// The button and its caption change together: white when the terms are ticked, grey when they are
// not or when the toggle is unset.
void Screen_LoadingLoginOTP::UpdateSubmitEmailButtonState() {
    const engine::Toggle* toggle = toggleTerms.get();
    const bool pressable = toggle && toggle->isOn();
    if (engine::Button* button = btnSubmitEmail.get()) button->SetInteractable(pressable);
    if (engine::Label* caption = nextText.get()) {
        caption->SetColor(pressable ? engine::Color{1.f, 1.f, 1.f, 1.f}
                                    : engine::Color{0.5f, 0.5f, 0.5f, 1.f});
    }
}

void Screen_LoadingLoginOTP::OnTermsToggleChanged(bool) {
    UpdateSubmitEmailButtonState();
}

void Screen_LoadingLoginOTP::InputSelect() {
    if (engine::InputField* field = input_Email.get()) {
        field->SetText("");
        if (engine::Label* text = field->textComponent.get()) text->SetAlpha(1.f);
    }
}

void Screen_LoadingLoginOTP::InputOtpSelect() {
    if (engine::InputField* field = input_OTP.get()) {
        field->SetText("");
        if (engine::Label* text = field->textComponent.get()) text->SetAlpha(1.f);
    }
}

std::string Screen_LoadingLoginOTP::SetMail() const {
    return TrimmedText(input_Email.get());
}

void Screen_LoadingLoginOTP::SubmitEmail() {
    if (const engine::Toggle* toggle = toggleTerms.get(); toggle && !toggle->isOn()) {
        engine::log::Debug("Please accept Terms & Conditions first.");
        return;
    }
    SubmitAddress();
}

void Screen_LoadingLoginOTP::EmailSuccess() {
    SetHint(input_OTP, kOtpHint);
    SetActive(obj_Email, false);
    SetActive(obj_OTP, true);
    SetActive(obj_CloseBtn, true);
    StartCountdown();
}

void Screen_LoadingLoginOTP::Update() {
    if (isOTPSend) CalculateTimeforOTP();
}

void Screen_LoadingLoginOTP::OnCountdownOver() {
    SetActive(obj_CloseBtn, true);
}

// The close button is hidden here and comes back through OnCountdownOver, when the new countdown
// ends.
void Screen_LoadingLoginOTP::OnResendClick() {
    SetActive(obj_CloseBtn, false);
    StartCountdown();
    // The address is read again from the e-mail field, whose panel is hidden but whose text
    // EmailSuccess left untouched.
    SendAddress(SetMail());
}

void Screen_LoadingLoginOTP::SubmitOTP() {
    const engine::InputField* field = input_OTP.get();
    const std::string otp = field ? field->text() : std::string();
    // The length must match exactly: "12345" has 5 characters, so the pop-up opens and nothing is
    // sent. A missing field yields an empty string and ends the same way.
    if (otp.size() != kOtpLength) {
        ShowPopup("Error", "Incorrect Length");
        return;
    }
    SendPassword(otp);
}

void Screen_LoadingLoginOTP::PasswordSuccess(const OrvanCommonLoginData& data) {
    Game::Setemailid(GameVariables::emailid, data.email);
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    // Must be stored before DeviceLogin, because the loading screen reads "LoginMode" once that
    // sign-in succeeds and would open the sign-in mode screen if it found none.
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
        // The screen closes below; the failure is reported on the loading screen's pop-up.
        rest->DeviceLogin([](int code) { Screen_LoadingInfo::ShowServerError(code); });
    }
    CloseScreen();
}

void Screen_LoadingLoginOTP::Failure_OTP(int) {
    ShowPopup("Error", "Invalid OTP");
}

void Screen_LoadingLoginOTP::OnDeviceLoginFailed(int error) {
    Screen_LoadingInfo::ShowServerError(error);
}

void Screen_LoadingLoginOTP::CloseScreen() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<Screen_LoadingLoginOTP>();
}

void Screen_LoadingLoginOTP::OnCloseClick() {
    if (IsActive(obj_OTP)) EmailEnable();
    if (IsActive(obj_Email)) {
        CloseScreen();
        if (ScreenManager* sm = ScreenManager::Instance())
            sm->ActivateScreen<Screen_LoadOrvanProfile>();
    }
}

void Screen_LoadingLoginOTP::PrivacyPolicyButton() {
    engine::log::Debug("PrivacyPolicy is called");
    engine::Application::OpenURL(GameVariables::POLICY_URL);
}

void Screen_LoadingLoginOTP::TermsOfUseButton() {
    engine::log::Debug("Terms of use is called");
    engine::Application::OpenURL(GameVariables::TERMS_URL);
}

}  // namespace game
