/*
 * Sends a caller-built payload unchanged and hands the reply, read as UserInfoResponce, to one of
 * the two callbacks kept from the latest Emit.
 */
#include "online/GetUserDetailsEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void GetUserDetailsEmit::Emit(const nlohmann::ordered_json& gameActionData,
                              Callback<const UserInfoResponce&> success,
                              Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("GetUserDetailsEmit Response");
    // A missing connection is only logged here; the request goes on to Send either way.
    if (!ConnectedSocket()) {
        engine::log::Error("ATTEMPTED TO EMIT, BUT WEBSOCKET IS NOT CONNECTED/READY YET!");
    }
    Send(SocketEvents::reqUserData, gameActionData,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void GetUserDetailsEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<UserInfoResponce>(response, "GetUserDetailsEmit Response");
    // The last argument is what the success callback receives.
    RouteReply(reply, successCallback, failedCallback, reply);
}

}  // namespace game
