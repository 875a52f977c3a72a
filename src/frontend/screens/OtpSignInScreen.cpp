/*
 * Carries the shared steps of signing in by e-mail and one-time password. SubmitAddress checks the
 * address and hands it to SendAddress, whose answer arrives in the derived screen's EmailSuccess
 * or in Failure_Email; SendPassword reports to PasswordSuccess or Failure_OTP in the same way.
 * StartCountdown sets up the resend timer, which CalculateTimeforOTP ticks and DisplayTime draws.
 */
#include "frontend/screens/OtpSignInScreen.h"

#include "engine/core/Time.h"
#include "engine/util/EmailAddress.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/WebSocketManager.h"

namespace game {

void OtpSignInScreen::ShowPopup(const std::string& title, const std::string& message) {
    ScreenManager* sm = ScreenManager::Instance();
    auto* popup = sm ? sm->GetScreen<Screen_AttentionErrorPopup>() : nullptr;
    if (!popup) {
        engine::log::Warning("Screen_LoadingLoginOTP: no attention pop-up for \"" + message + "\"");
        return;
    }
    popup->SetErrorPopUp(title, message, "OK", nullptr);
}

void OtpSignInScreen::SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

std::string OtpSignInScreen::TrimmedText(const engine::InputField* field) {
    if (!field) return "";
    const std::string& text = field->text();
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    // A field of white space only must leave here, since substr throws when its start lies past
    // the end of the text.
    if (first == std::string::npos) return "";
    // For " ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool OtpSignInScreen::IsWellFormed(const std::string& address) const {
    return engine::EmailAddress::IsValid(address);
}

void OtpSignInScreen::SubmitAddress() {
    s_mail = SetMail();
    // Tested before the format, so an empty field asks for an address instead of calling it
    // invalid.
    if (s_mail.empty()) {
        ShowPopup("Attention", "Enter Email ID");
        return;
    }
    if (!IsWellFormed(s_mail)) {
        ShowPopup("Error", "Invalid Email");
        return;
    }
    SendAddress(s_mail);
}

void OtpSignInScreen::SendAddress(const std::string& address) {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    // Without a connection object nothing is sent, and neither callback runs.
    if (!sockets || !sockets->emailsubmitEmit) return;
    sockets->emailsubmitEmit->Emit(address, {*this, [this] { EmailSuccess(); }},
                                   {*this, [this](int code) { Failure_Email(code); }});
}

void OtpSignInScreen::Failure_Email(int failure) {
    if (failure == 9) {
        ShowPopup("Error", "Invalid Email");
    } else if (failure == 54) {
        ShowPopup("Error", "Can't add more than 2 Email IDs");
    }
}

void OtpSignInScreen::SendPassword(const std::string& otp) {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->passwordsubmitEmit) return;
    sockets->passwordsubmitEmit->Emit(
        otp, {*this, [this](const OrvanCommonLoginData& data) { PasswordSuccess(data); }},
        {*this, [this](int code) { Failure_OTP(code); }});
}

void OtpSignInScreen::StartCountdown() {
    isOTPSend = true;
    duration = resendTime;
    // The first tick waits a full second, so the starting value stays readable that long.
    startTime = static_cast<float>(engine::Time::time) + 1.f;
    SetActive(obj_Resendbtn, false);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(true);
    DisplayTime();
}

void OtpSignInScreen::CalculateTimeforOTP() {
    const float now = static_cast<float>(engine::Time::time);
    if (now <= startTime) return;
    --duration;
    DisplayTime();
    // Counted from the current time, not from the missed deadline: a tick due at 10 that runs at
    // 13 takes off one second and sets the next to 14.
    startTime = now + 1.f;
    if (duration <= 0) {
        isOTPSend = false;
        SetActive(obj_Resendbtn, true);
        if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(false);
        // Runs last, so an override that calls StartCountdown again does not have its timer and
        // button changes undone by the lines above.
        OnCountdownOver();
    }
}

void OtpSignInScreen::DisplayTime() {
    // A resendTime of 0 makes duration -1 on the first tick, and the limit keeps the display at
    // zero. With 75 seconds left the parts are 1 and 15.
    const int32_t left = duration < 0 ? 0 : duration;
    timerMin = left / 60;
    timerSec = left % 60;
    timer = Game::GetTimeMinSecString(timerMin, timerSec);
    if (engine::Label* label = lbl_OtpTimer.get()) label->SetText(timer);
}

}  // namespace game
