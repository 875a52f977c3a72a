#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

/// The account data updates, all on "reqUpdateOrvanData": the account name ("email", "name"),
/// the sign-in status ("sDeviceToken", "email"; "" signs the device out of every account) and
/// the avatar ("sDeviceToken", "email", "avatar", "avatar_bg"). Each operation has its own
/// success callback and result handler; the failure callback, passed the reply's "success" code,
/// is shared.
class OrvanDataupdateEmit : public SocketRequestObject {
public:
    Callback<> namesuccessCallback;
    Callback<> loginsuccessCallback;
    Callback<const OrvanCommonLoginData&> successCallback;
    Callback<const FailureCode&> failedCallback;

    void Emitname(const std::string& email, const std::string& name, Callback<> successCallback,
                  Callback<const FailureCode&> failedCallback);
    void EmitNameResult(const nlohmann::json& response);

    void Emitloginstatus(const std::string& email, Callback<> successCallback,
                         Callback<const FailureCode&> failedCallback);
    void EmitloginstatusResult(const nlohmann::json& response);

    void EmitAvatarDetails(const std::string& email, int avatar, int avatarbg,
                           Callback<const OrvanCommonLoginData&> successCallback,
                           Callback<const FailureCode&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "OrvanDataupdateEmit"; }
};

}  // namespace game
