#pragma once
// An older one-time password screen that no flow opens. Its scene load names a scene the game
// does not have ("OrvanBattle"): the load is refused with a log line and nothing changes.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class OTPVerifyScreen : public BaseUIScreen {
public:
    static constexpr const char* kSceneName = "OrvanBattle";

    engine::Ref<engine::InputField> input_otp;
    /// No operation sets it.
    std::string OTP;

    void OnScreenEnabled() override {}
    void OnScreenDisabled() override;

    /// Reads the stored "email" and the field's text, and uses neither.
    void OnSubmitOTP();
    /// Loads the scene named kSceneName when the build list has one; otherwise logs and stays.
    /// True when the load was asked for.
    bool Loadscen();
};

}  // namespace game
