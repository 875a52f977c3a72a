#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/UserUpdate.h"

namespace game {

/// The user-name change ("reqUserUpdate" with "sName"). A failure (also a time-out or a lost
/// connection) goes to the failure callback when one is given, with the reply's "errormessage";
/// otherwise it is only logged. A refused name is a success with "readyToChange" 0.
class UserUpdateEmit : public SocketRequestObject {
public:
    Callback<const UserUpdate&> successCallback;
    Callback<const FailureText&> failedCallback;

    void Emit(const std::string& userName, Callback<const UserUpdate&> successCallback,
              Callback<const FailureText&> failedCallback = nullptr);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "UserUpdateEmit"; }
};

}  // namespace game
