#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

/// The one-time password check ("reqVerifyOtp" with "Otp"); a failure passes the reply's
/// "success" code.
class OrvanPasswordEmit : public SocketRequestObject {
public:
    Callback<const OrvanCommonLoginData&> successCallback;
    Callback<const FailureCode&> failedCallback;

    void Emit(const std::string& password, Callback<const OrvanCommonLoginData&> successCallback,
              Callback<const FailureCode&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "OrvanPasswordEmit"; }
};

}  // namespace game
