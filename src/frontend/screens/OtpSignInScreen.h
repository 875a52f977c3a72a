#pragma once
// Base of the two screens that sign in with an e-mail address and a one-time password (OTP): the
// loading scene's Screen_LoadingLoginOTP and the main menu scene's Screen_OrvanEmailVerify. It
// holds what the two do alike: checking and sending the address, the OTP step's resend
// countdown, sending the password, and the pop-up that tells the player what was refused.
//
// The countdown follows the engine's scaled time: each second of it takes one tick of
// CalculateTimeforOTP (called from the screen's Update while `isOTPSend`); when it runs out the
// resend button replaces the timer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class OtpSignInScreen : public BaseUIScreen {
public:
    static constexpr size_t kOtpLength = 6;

    engine::Ref<engine::Label> lbl_OtpTimer;
    engine::Ref<engine::GameObject> obj_Resendbtn;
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

    /// The address as it will be sent: the screen's address field without surrounding white
    /// space.
    virtual std::string SetMail() const = 0;
    /// The back end accepted the address and sent an OTP.
    virtual void EmailSuccess() = 0;
    /// The back end refused the address: "Invalid Email" for code 9, the two-address limit for
    /// code 54, nothing for any other code.
    void Failure_Email(int failure);
    virtual void PasswordSuccess(const OrvanCommonLoginData& data) = 0;
    virtual void Failure_OTP(int failure) = 0;

    /// One tick of the countdown when its second is over.
    void CalculateTimeforOTP();
    /// Shows the seconds left as "mm:ss".
    void DisplayTime();

    /// Opens the attention pop-up with the Error icon, the button "OK" and no action.
    static void ShowPopup(const std::string& title, const std::string& message);

protected:
    /// Takes the address from the field into `s_mail` and sends it when it is there and well
    /// formed; otherwise tells the player in the pop-up.
    void SubmitAddress();
    /// Whether the trimmed address is well formed.
    virtual bool IsWellFormed(const std::string& address) const;
    /// Asks the back end to send an OTP to `address`.
    void SendAddress(const std::string& address);
    /// Sends the typed OTP.
    void SendPassword(const std::string& otp);
    /// Starts the countdown from `resendTime`: the timer shows, the resend button hides.
    void StartCountdown();
    /// Runs after the countdown ran out and the resend button came back.
    virtual void OnCountdownOver() {}

    static void SetActive(const engine::Ref<engine::GameObject>& object, bool on);
    /// The field's text without surrounding white space; "" without a field.
    static std::string TrimmedText(const engine::InputField* field);
};

}  // namespace game
