#include "frontend/screens/Screen_OrvanEmailVerify.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/EmailAddress.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_LoadingLoginOTP.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

void Screen_OrvanEmailVerify::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void Screen_OrvanEmailVerify::DefaultSetup() {
    bl_emailedition = false;
    Reset();
    SetActive(obj_MailPanel, true);
    SetActive(obj_OtpPanel, false);
    isOTPSend = false;
    duration = resendTime;
    startTime = 0.f;
    if (engine::InputField* f = inp_Mail.get()) f->SetText("");
    if (engine::InputField* f = inp_otp.get()) f->SetText("");
}

void Screen_OrvanEmailVerify::Reset() {
    SetActive(obj_OtpPanel, false);
    SetActive(obj_MailPanel, false);
    SetActive(obj_ValidMail, false);
}

void Screen_OrvanEmailVerify::OnButtonPressed() {
    const engine::GameObject* selected =
        engine::EventSystem::Current().currentSelectedGameObject();
    const std::string name = selected ? selected->name() : "";
    if (name == "btn_Continue") {
        SubmitMail();
    } else if (name == "btn_Login") {
        SubmitOTP();
    } else if (name == "btn_Close") {
        CloseOrvanMailScreen();
    }
}

std::string Screen_OrvanEmailVerify::SetMail() const {
    const engine::InputField* field = inp_Mail.get();
    return field ? Trim(field->text()) : std::string();
}

void Screen_OrvanEmailVerify::SubmitMail() {
    bl_emailedition = false;
    s_mail = SetMail();
    if (s_mail.empty()) {
        Screen_LoadingLoginOTP::ShowPopup("Attention", "Enter Email ID");
        return;
    }
    if (!checkvalidmail(s_mail)) {
        Screen_LoadingLoginOTP::ShowPopup("Error", "Invalid Email");
        return;
    }
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->emailsubmitEmit) return;
    sockets->emailsubmitEmit->Emit(s_mail, {*this, [this] { EmailSuccess(); }},
                                   {*this, [this](int code) { Failure_Email(code); }});
}

void Screen_OrvanEmailVerify::EmailSuccess() {
    SetActive(obj_MailPanel, false);
    SetActive(obj_OtpPanel, true);
    isOTPSend = true;
    duration = resendTime;
    startTime = static_cast<float>(engine::Time::time) + 1.f;
    SetActive(obj_Resendbtn, false);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(true);
    DisplayTime();
}

void Screen_OrvanEmailVerify::Failure_Email(int failure) {
    if (failure == 9) {
        Screen_LoadingLoginOTP::ShowPopup("Error", "Invalid Email");
    } else if (failure == 54) {
        Screen_LoadingLoginOTP::ShowPopup("Error", "Can't add more than 2 Email IDs");
    }
}

bool Screen_OrvanEmailVerify::checkvalidmail(const std::string& email) const {
    engine::log::Info("checkvalidmail" + email);
    return engine::EmailAddress::IsValid(email);
}

void Screen_OrvanEmailVerify::Update() {
    if (isOTPSend) CalculateTimeforOTP();
    if (bl_emailedition && (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                            engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))) {
        const std::string text = inp_Mail ? inp_Mail->text() : std::string();
        if (!text.empty()) SetActive(obj_ValidMail, checkvalidmail(Trim(text)));
        bl_emailedition = false;
    }
}

void Screen_OrvanEmailVerify::CalculateTimeforOTP() {
    const float now = static_cast<float>(engine::Time::time);
    if (now <= startTime) return;
    --duration;
    DisplayTime();
    startTime = now + 1.f;
    if (duration <= 0) {
        isOTPSend = false;
        SetActive(obj_Resendbtn, true);
        if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(false);
    }
}

void Screen_OrvanEmailVerify::DisplayTime() {
    const int32_t left = duration < 0 ? 0 : duration;
    timerMin = left / 60;
    timerSec = left % 60;
    timer = Game::GetTimeMinSecString(timerMin, timerSec);
    if (engine::Label* label = lbl_OtpTimer.get()) label->SetText(timer);
}

void Screen_OrvanEmailVerify::OnResendClick() {
    isOTPSend = true;
    duration = resendTime;
    startTime = static_cast<float>(engine::Time::time) + 1.f;
    SetActive(obj_Resendbtn, false);
    if (engine::Label* label = lbl_OtpTimer.get()) label->gameObject().SetActive(true);
    DisplayTime();
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->emailsubmitEmit) return;
    sockets->emailsubmitEmit->Emit(SetMail(), {*this, [this] { EmailSuccess(); }},
                                   {*this, [this](int code) { Failure_Email(code); }});
}

void Screen_OrvanEmailVerify::SubmitOTP() {
    const std::string otp = inp_otp ? inp_otp->text() : std::string();
    if (otp.size() != Screen_LoadingLoginOTP::kOtpLength) {
        Screen_LoadingLoginOTP::ShowPopup("Attention", "OTP Error");
        return;
    }
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->passwordsubmitEmit) return;
    sockets->passwordsubmitEmit->Emit(
        otp, {*this, [this](const OrvanCommonLoginData& data) { PasswordSuccess(data); }},
        {*this, [this](int code) { Failure_OTP(code); }});
}

void Screen_OrvanEmailVerify::PasswordSuccess(const OrvanCommonLoginData& data) {
    ScreenManager* sm = ScreenManager::Instance();
    if (data.is_existing_ID) {
        if (auto* existing = sm ? sm->GetScreen<Screen_OrvanLoadExistingAcc>() : nullptr) {
            existing->playerdata = data;
            sm->ActivateScreen<Screen_OrvanLoadExistingAcc>();
        }
    } else {
        Game::Setemailid(GameVariables::emailid, data.email);
        if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
            holder->OrvanLoginData.user_id = data.user_id;
            holder->OrvanLoginData.email = data.email;
            holder->OrvanLoginData.orvan_id = data.orvan_id;
        }
        if (auto* avatars = sm ? sm->GetScreen<Screen_OrvanAvatarSelection>() : nullptr) {
            avatars->setup(data);
            sm->ActivateScreen<Screen_OrvanAvatarSelection>();
        }
    }
    if (sm) sm->DeactivateScreen<Screen_OrvanEmailVerify>();
}

void Screen_OrvanEmailVerify::Failure_OTP(int failure) {
    if (failure == 10) Screen_LoadingLoginOTP::ShowPopup("Error", "Invalid OTP");
}

void Screen_OrvanEmailVerify::CloseOrvanMailScreen() {
    ScreenManager* sm = ScreenManager::Instance();
    if (auto* account = sm ? sm->GetScreen<Screen_OrvanIDLogin>() : nullptr)
        account->CloseOrvanId();
    gameObject().SetActive(false);
    if (sm) sm->DeactivateScreen<Screen_OrvanEmailVerify>();
}

}  // namespace game
