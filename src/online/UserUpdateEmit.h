#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/UserUpdate.h"

namespace game {

/// The user-name change ("reqUserUpdate" with "sName"). Emit takes no failure callback, so
/// failures are only logged; a refused name is a success with "readyToChange" 0.
class UserUpdateEmit : public SocketRequestObject {
public:
    Callback<const UserUpdate&> successCallback;
    /// Never set by Emit.
    Callback<const std::string&> failedCallback;

    void Emit(const std::string& userName, Callback<const UserUpdate&> successCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "UserUpdateEmit"; }
};

}  // namespace game
