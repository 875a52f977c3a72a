#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/UserInfoResponce.h"

namespace game {

/// The user-details request ("reqUserData" with the caller's payload, passed through
/// unchanged). Emit takes no failure callback, so failures are only logged.
class GetUserDetailsEmit : public SocketRequestObject {
public:
    Callback<const UserInfoResponce&> successCallback;
    /// Never set by Emit.
    Callback<const std::string&> failedCallback;

    void Emit(const nlohmann::ordered_json& gameActionData,
              Callback<const UserInfoResponce&> successCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "GetUserDetailsEmit"; }
};

}  // namespace game
