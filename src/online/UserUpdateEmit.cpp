#include "online/UserUpdateEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserUpdateEmit::Emit(const std::string& userName, Callback<const UserUpdate&> success) {
    successCallback = std::move(success);
    nlohmann::ordered_json payload;
    payload["sName"] = userName;
    Send(SocketEvents::reqUserUpdate, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserUpdateEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<UserUpdate>(response, "Userupdate Response: ");
    if (reply.success == ServerVariables::RESPONSE_SUCCESS) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, reply.success, reply.errormessage);
}

}  // namespace game
