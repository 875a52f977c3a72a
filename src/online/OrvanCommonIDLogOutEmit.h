#pragma once

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

/// The account log-out ("reqOrvanCommonLogoutData" with "sDeviceToken"); a failure passes the
/// reply's "success" code.
class OrvanCommonIDLogOutEmit : public SocketRequestObject {
public:
    Callback<const OrvanCommonLoginData&> successCallback;
    Callback<const FailureCode&> failedCallback;

    void Emit(Callback<const OrvanCommonLoginData&> successCallback, Callback<const FailureCode&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "OrvanCommonIDLogOutEmit"; }
};

}  // namespace game
