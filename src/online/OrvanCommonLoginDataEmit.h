#pragma once

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

/// The sign-in data request ("reqOrvanCommonLoginData" with "sDeviceToken"). Keeps the last
/// successful reply. A failure (also a time-out or a lost connection) goes to the failure
/// callback when one is given, with the reply's "success" code; otherwise it is only logged.
class OrvanCommonLoginDataEmit : public SocketRequestObject {
public:
    Callback<const OrvanCommonLoginData&> successCallback;
    Callback<const FailureCode&> failedCallback;
    /// The last successful reply.
    OrvanCommonLoginData LastReceivedData;

    void Emit(Callback<const OrvanCommonLoginData&> successCallback,
              Callback<const FailureCode&> failedCallback = nullptr);
    void EmitResult(const nlohmann::json& response);
    const OrvanCommonLoginData& GetStoredLoginData() const { return LastReceivedData; }

protected:
    std::string_view RequestName() const override { return "OrvanCommonLoginDataEmit"; }
};

}  // namespace game
