#include "frontend/screens/Screen_LoadingLoginOTP.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine//core/Time.h"
#include "engine/device/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EmailAddress.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

bool IsActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.get();
    return go && go->activeSelf();
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace

void Screen_LoadingLoginOTP::ShowPopup(const std::string& title, const std::string& message) {
    ScreenManager* sm = ScreenManager::Instance();
    auto* popup = sm ? sm->GetScreen<Screen_AttentionErrorPopup>() : nullptr;
    if (!popup) {
        engine::log::Warning("Screen_LoadingLoginOTP: no attention pop-up for \"" + message + "\"");
        return;
    }
    popup->SetErrorPopUp(title, message, "OK", nullptr);
}

void Screen_LoadingLoginOTP::OnScreenEnabled() {
    Init();
}

void Screen_LoadingLoginOTP::OnScreenDisabled() {
    if (engine::Toggle* toggle = toggleTerms.get(); toggle && toggleListener_) {
        toggle->onValueChanged.RemoveListener(toggleListener_);
        toggleListener_ = 0;
    }
}

void Screen_LoadingLoginOTP::Init() {
    if (engine::Toggle* toggle = toggleTerms.get()) {
        if (toggleListener_) toggle->onValueChanged.RemoveListener(toggleListener_);
        toggleListener_ =
            toggle->onValueChanged.AddListener([this](bool on) { OnTermsToggleChanged(on); });
        toggle->SetIsOnWithoutNotify(false);
    }
    EmailEnable();
    UpdateSubmitEmailButtonState();
}

void Screen_LoadingLoginOTP::SetHint(const engine::Ref<engine::InputField>& field,
                                     const char* hint) {
    engine::InputField* input = field.get();
    if (!input) return;
    input->SetTextWithoutNotify("");
    if (auto* label = dynamic_cast<engine::Label*>(input->placeholder.get())) label->SetText(hint);
    input->UpdateLabel();
}

void Screen_LoadingLoginOTP::EmailEnable() {
    SetHint(input_Email, kEmailHint);
    SetActive(obj_Email, true);
    SetActive(obj_OTP, false);
    isOTPSend = false;
    duration = resendTime;
    startTime = 0.f;
    SetActive(obj_Resendbtn, false);
    SetActive(obj_CloseBtn, true);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(false);
}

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
    const engine::InputField* field = input_Email.get();
    return field ? Trim(field->text()) : std::string();
}

void Screen_LoadingLoginOTP::SubmitEmail() {
    if (const engine::Toggle* toggle = toggleTerms.get(); toggle && !toggle->isOn()) {
        engine::log::Debug("Please accept Terms & Conditions first.");
        return;
    }
    s_mail = SetMail();
    if (s_mail.empty()) {
        ShowPopup("Attention", "Enter Email ID");
        return;
    }
    if (!engine::EmailAddress::IsValid(s_mail)) {
        ShowPopup("Error", "Invalid Email");
        return;
    }
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->emailsubmitEmit) return;
    sockets->emailsubmitEmit->Emit(s_mail, {*this, [this] { EmailSuccess(); }},
                                   {*this, [this](int code) { Failure_Email(code); }});
}

void Screen_LoadingLoginOTP::EmailSuccess() {
    SetHint(input_OTP, kOtpHint);
    SetActive(obj_Email, false);
    SetActive(obj_OTP, true);
    isOTPSend = true;
    duration = resendTime;
    startTime = static_cast<float>(engine::Time::time) + 1.f;
    SetActive(obj_Resendbtn, false);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(true);
    SetActive(obj_CloseBtn, true);
    DisplayTime();
}

void Screen_LoadingLoginOTP::Failure_Email(int failure) {
    if (failure == 9) {
        ShowPopup("Error", "Invalid Email");
    } else if (failure == 54) {
        ShowPopup("Error", "Can't add more than 2 Email IDs");
    }
}

void Screen_LoadingLoginOTP::Update() {
    if (isOTPSend) CalculateTimeforOTP();
}

void Screen_LoadingLoginOTP::CalculateTimeforOTP() {
    const float now = static_cast<float>(engine::Time::time);
    if (now <= startTime) return;
    --duration;
    DisplayTime();
    startTime = now + 1.f;
    if (duration <= 0) {
        isOTPSend = false;
        SetActive(obj_Resendbtn, true);
        if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(false);
        SetActive(obj_CloseBtn, true);
    }
}

void Screen_LoadingLoginOTP::DisplayTime() {
    const int32_t left = duration < 0 ? 0 : duration;
    timerMin = left / 60;
    timerSec = left % 60;
    timer = Game::GetTimeMinSecString(timerMin, timerSec);
    if (engine::Label* label = lbl_OtpTimer.get()) label->SetText(timer);
}

void Screen_LoadingLoginOTP::OnResendClick() {
    isOTPSend = true;
    duration = resendTime;
    startTime = static_cast<float>(engine::Time::time) + 1.f;
    SetActive(obj_Resendbtn, false);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(true);
    SetActive(obj_CloseBtn, false);
    DisplayTime();
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->emailsubmitEmit) return;
    sockets->emailsubmitEmit->Emit(SetMail(),
                                   {*this, [this] { EmailSuccess(); }},
                                   {*this, [this](int code) { Failure_Email(code); }});
}

void Screen_LoadingLoginOTP::SubmitOTP() {
    const engine::InputField* field = input_OTP.get();
    const std::string otp = field ? field->text() : std::string();
    if (otp.size() != kOtpLength) {
        ShowPopup("Error", "Incorrect Length");
        return;
    }
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->passwordsubmitEmit) return;
    sockets->passwordsubmitEmit->Emit(
        otp, {*this, [this](const OrvanCommonLoginData& data) { PasswordSuccess(data); }},
        {*this, [this](int code) { Failure_OTP(code); }});
}

void Screen_LoadingLoginOTP::PasswordSuccess(const OrvanCommonLoginData& data) {
    Game::Setemailid(GameVariables::emailid, data.email);
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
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
