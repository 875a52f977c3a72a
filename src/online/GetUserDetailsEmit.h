#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/UserInfoResponce.h"

namespace game {

/// The user-details request ("reqUserData" with the caller's payload, passed through
/// unchanged). A failure (also a time-out or a lost connection) goes to the failure callback
/// when one is given, with the reply's "errormessage"; otherwise it is only logged.
class GetUserDetailsEmit : public SocketRequestObject {
public:
    Callback<const UserInfoResponce&> successCallback;
    Callback<const FailureText&> failedCallback;

    void Emit(const nlohmann::ordered_json& gameActionData,
              Callback<const UserInfoResponce&> successCallback,
              Callback<const FailureText&> failedCallback = nullptr);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "GetUserDetailsEmit"; }
};

}  // namespace game
