#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"

namespace game {

/// The e-mail submission ("reqAddEmail" with "sDeviceToken" and "email"), after which the back
/// end mails a one-time password; a failure passes the reply's "success" code.
class OrvanEmailSubmit : public SocketRequestObject {
public:
    Callback<> successCallback;
    Callback<const FailureCode&> failedCallback;

    void Emit(const std::string& email, Callback<> successCallback, Callback<const FailureCode&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "OrvanEmailSubmit"; }
};

}  // namespace game
