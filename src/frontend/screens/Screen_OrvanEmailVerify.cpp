/*
 * Moves the player through two panels, first the address and then the one-time password, and picks
 * the next screen from the server's reply. Requests, countdown and pop-ups run through inherited
 * calls; the overrides here supply the address and handle each outcome. SubmitMail leads to
 * EmailSuccess, which swaps the panels, and SubmitOTP leads to PasswordSuccess or Failure_OTP. The
 * isOTPSend flag ties the steps to Update, which advances the countdown only while it is set.
 */
#include "frontend/screens/Screen_OrvanEmailVerify.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/EmailAddress.h"
#include "engine/util/Log.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"
#include "online/MasterDataHolder.h"

namespace game {

void Screen_OrvanEmailVerify::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void Screen_OrvanEmailVerify::DefaultSetup() {
    bl_emailedition = false;
    Reset();
    SetActive(obj_MailPanel, true);
    SetActive(obj_OtpPanel, false);
    // While this is false Update leaves the countdown alone, so one left from an earlier opening
    // does not run on behind the address panel.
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
    // The scene's object names are part of the contract: a renamed button matches no branch and
    // does nothing, as does a press with no object selected.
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
    return TrimmedText(inp_Mail.get());
}

void Screen_OrvanEmailVerify::SubmitMail() {
    bl_emailedition = false;
    SubmitAddress();
}

void Screen_OrvanEmailVerify::EmailSuccess() {
    SetActive(obj_MailPanel, false);
    SetActive(obj_OtpPanel, true);
    StartCountdown();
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
        if (!text.empty()) SetActive(obj_ValidMail, checkvalidmail(SetMail()));
        bl_emailedition = false;
    }
}

void Screen_OrvanEmailVerify::OnResendClick() {
    // The countdown restarts at the click, whereas after the first send it waits for EmailSuccess.
    // The address is read from the field again, not remembered from that first send.
    StartCountdown();
    SendAddress(SetMail());
}

void Screen_OrvanEmailVerify::SubmitOTP() {
    const std::string otp = inp_otp ? inp_otp->text() : std::string();
    // The length must match exactly and the text is not trimmed, so a stray space counts as a
    // character. A missing field reads as empty text.
    if (otp.size() != kOtpLength) {
        ShowPopup("Attention", "OTP Error");
        return;
    }
    SendPassword(otp);
}

void Screen_OrvanEmailVerify::PasswordSuccess(const OrvanCommonLoginData& data) {
    ScreenManager* sm = ScreenManager::Instance();
    if (data.is_existing_ID) {
        if (auto* existing = sm ? sm->GetScreen<Screen_OrvanLoadExistingAcc>() : nullptr) {
            // The record goes in before the screen opens, because its OK button does nothing while
            // the address is empty. The address is not stored here; that screen does it once the
            // server agrees.
            existing->playerdata = data;
            sm->ActivateScreen<Screen_OrvanLoadExistingAcc>();
        }
    } else {
        Game::Setemailid(GameVariables::emailid, data.email);
        if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
            // Just the identifiers are taken over; the other fields of the kept record, such as
            // the avatar, keep their values.
            holder->OrvanLoginData.user_id = data.user_id;
            holder->OrvanLoginData.email = data.email;
            holder->OrvanLoginData.orvan_id = data.orvan_id;
        }
        if (auto* avatars = sm ? sm->GetScreen<Screen_OrvanAvatarSelection>() : nullptr) {
            // Must precede the activation, since the picker starts each opening from the record it
            // was given.
            avatars->setup(data);
            sm->ActivateScreen<Screen_OrvanAvatarSelection>();
        }
    }
    if (sm) sm->DeactivateScreen<Screen_OrvanEmailVerify>();
}

void Screen_OrvanEmailVerify::Failure_OTP(int failure) {
    if (failure == 10) ShowPopup("Error", "Invalid OTP");
}

void Screen_OrvanEmailVerify::CloseOrvanMailScreen() {
    ScreenManager* sm = ScreenManager::Instance();
    // CloseOrvanId is borrowed for its first step, opening the profile, so the player lands there
    // although the account page was not the one showing.
    if (auto* account = sm ? sm->GetScreen<Screen_OrvanIDLogin>() : nullptr)
        account->CloseOrvanId();
    gameObject().SetActive(false);
    if (sm) sm->DeactivateScreen<Screen_OrvanEmailVerify>();
}

}  // namespace game
