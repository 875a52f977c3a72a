/*
 * Asks for this device's sign-in data and keeps the last successful reply for GetStoredLoginData,
 * besides passing it to the callback.
 */
#include "online/OrvanCommonLoginDataEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"
#include "online/WebSocketManager.h"

namespace game {

void OrvanCommonLoginDataEmit::Emit(Callback<const OrvanCommonLoginData&> success,
                                    Callback<const FailureCode&> failed) {
    // The manager is tested before its socket is asked for. Both checks only log, and Send is
    // called in each case.
    if (!webSocketManager) {
        engine::log::Error("WebSocketManager is not initialized");
    } else if (!webSocketManager->socket()) {
        engine::log::Error("WebSocketManager socket is not initialized");
    }
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("OrvanCommonLoginData Emit Called");
    nlohmann::ordered_json payload;
    payload["sDeviceToken"] = ServerVariables::deviceIdentifier();
    Send(SocketEvents::reqOrvanCommonLoginData, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void OrvanCommonLoginDataEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<OrvanCommonLoginData>(response, "OrvanCommonLoginData Response");
    // Stored before routing, so a success callback that calls GetStoredLoginData already sees this
    // reply; a failed reply leaves the earlier data in place.
    if (Succeeded(reply)) LastReceivedData = reply;
    RouteReply(reply, successCallback, failedCallback, reply);
}

}  // namespace game
