/*
 * Sends the device identifier to log the account out and routes the reply to one of the callbacks
 * kept from Emit.
 */
#include "online/OrvanCommonIDLogOutEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void OrvanCommonIDLogOutEmit::Emit(Callback<const OrvanCommonLoginData&> success,
                                   Callback<const FailureCode&> failed) {
    // The callbacks are stored before Send, since EmitResult reads them from the members, not from
    // the lambda, which captures only this.
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("OrvanCommonLogoutData Emit Called");
    nlohmann::ordered_json payload;
    payload["sDeviceToken"] = ServerVariables::deviceIdentifier();
    Send(SocketEvents::reqOrvanCommonLogoutData, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void OrvanCommonIDLogOutEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<OrvanCommonLoginData>(response, "OrvanCommonLogoutData Response");
    RouteReply(reply, successCallback, failedCallback, reply);
}

}  // namespace game
