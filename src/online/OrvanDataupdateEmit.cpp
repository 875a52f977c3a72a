/*
 * Sends three kinds of account change on one socket event; they differ in the fields of their
 * payload. Each sender stores its callbacks, builds its payload and names its own result handler
 * in the lambda, so a reply comes back to the handler of the operation that sent it. The failure
 * callback is one shared member: starting another operation replaces it even while an earlier
 * reply is due, whereas the success callbacks of different operations do not touch each other.
 */
#include "online/OrvanDataupdateEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"
#include "online/messages/GenericSocketResponse.h"

namespace game {

// Sends the address and the name only; unlike the other two payloads, this one carries no device
// token.
void OrvanDataupdateEmit::Emitname(const std::string& email, const std::string& name,
                                   Callback<> success, Callback<const FailureCode&> failed) {
    namesuccessCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("OrvanEmailSubmit Emit Called" + name);
    nlohmann::ordered_json payload;
    payload["email"] = email;
    payload["name"] = name;
    Send(SocketEvents::reqUpdateOrvanData, payload,
         [this](const nlohmann::json& response) { EmitNameResult(response); });
}

void OrvanDataupdateEmit::EmitNameResult(const nlohmann::json& response) {
    const auto reply = ReadReply<GenericSocketResponse>(response, "BattlecancelEmit Response");
    // Nothing from the reply is passed on, as this success callback takes no arguments.
    RouteReply(reply, namesuccessCallback, failedCallback);
}

void OrvanDataupdateEmit::Emitloginstatus(const std::string& email, Callback<> success,
                                          Callback<const FailureCode&> failed) {
    loginsuccessCallback = std::move(success);
    failedCallback = std::move(failed);
    nlohmann::ordered_json payload;
    payload["sDeviceToken"] = ServerVariables::deviceIdentifier();
    payload["email"] = email;
    Send(SocketEvents::reqUpdateOrvanData, payload,
         [this](const nlohmann::json& response) { EmitloginstatusResult(response); });
}

void OrvanDataupdateEmit::EmitloginstatusResult(const nlohmann::json& response) {
    const auto reply = ReadReply<GenericSocketResponse>(response, "BattlecancelEmit Response");
    RouteReply(reply, loginsuccessCallback, failedCallback);
}

void OrvanDataupdateEmit::EmitAvatarDetails(const std::string& email, int avatar, int avatarbg,
                                            Callback<const OrvanCommonLoginData&> success,
                                            Callback<const FailureCode&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("OrvanEmailSubmit Emit Called" + std::to_string(avatar));
    nlohmann::ordered_json payload;
    payload["sDeviceToken"] = ServerVariables::deviceIdentifier();
    payload["email"] = email;
    payload["avatar"] = avatar;
    payload["avatar_bg"] = avatarbg;
    Send(SocketEvents::reqUpdateOrvanData, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

// The avatar reply is read as OrvanCommonLoginData, not as the generic response, because its
// success callback takes that record.
void OrvanDataupdateEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<OrvanCommonLoginData>(response, "UpdateOrvanDataEmit Response");
    RouteReply(reply, successCallback, failedCallback, reply);
}

}  // namespace game
