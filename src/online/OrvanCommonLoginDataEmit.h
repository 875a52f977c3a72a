#pragma once

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

/// The sign-in data request ("reqOrvanCommonLoginData" with "sDeviceToken"). Keeps the last
/// successful reply. Emit takes no failure callback, so failures are only logged.
class OrvanCommonLoginDataEmit : public SocketRequestObject {
public:
    Callback<const OrvanCommonLoginData&> successCallback;
    /// Never set by Emit.
    Callback<int> failedCallback;
    /// The last successful reply.
    OrvanCommonLoginData LastReceivedData;

    void Emit(Callback<const OrvanCommonLoginData&> successCallback);
    void EmitResult(const nlohmann::json& response);
    const OrvanCommonLoginData& GetStoredLoginData() const { return LastReceivedData; }

protected:
    std::string_view RequestName() const override { return "OrvanCommonLoginDataEmit"; }
};

}  // namespace game
