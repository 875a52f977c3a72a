/*
 * Submits an e-mail address together with the device identifier; the reply decides which of the
 * two stored callbacks runs.
 */
#include "online/OrvanEmailSubmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"
#include "online/messages/GenericSocketResponse.h"

namespace game {

void OrvanEmailSubmit::Emit(const std::string& email, Callback<> success, Callback<const FailureCode&> failed) {
    // EmitResult reads these members when the reply arrives, so they hold the callbacks of the
    // latest Emit.
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("OrvanEmailSubmit Emit Called" + email);
    nlohmann::ordered_json payload;
    payload["sDeviceToken"] = ServerVariables::deviceIdentifier();
    payload["email"] = email;
    Send(SocketEvents::reqAddEmail, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void OrvanEmailSubmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<GenericSocketResponse>(response, "OrvanEmailSubmit Response");
    // The success callback learns only that the request worked.
    RouteReply(reply, successCallback, failedCallback);
}

}  // namespace game
