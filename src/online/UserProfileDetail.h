#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/GetProfileDetail.h"

namespace game {

/// The profile request ("reqUserData" with an empty object); a failure passes the reply's
/// "errormessage". Nothing in the game sends it.
class UserProfileDetail : public SocketRequestObject {
public:
    Callback<const GetProfileDetail&> successCallback;
    Callback<const FailureText&> failedCallback;

    void Emit(Callback<const GetProfileDetail&> successCallback,
              Callback<const FailureText&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "UserProfileDetail"; }
};

}  // namespace game
