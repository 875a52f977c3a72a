/*
 * Sends a new user name and reports the decoded reply through the callbacks that Emit stores
 * before sending. The reply handler reads them from this object, not from the call that made the
 * request.
 */
#include "online/UserUpdateEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserUpdateEmit::Emit(const std::string& userName, Callback<const UserUpdate&> success,
                          Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    nlohmann::ordered_json payload;
    // Indexing a null JSON value with a key turns it into an object, so the name Ann gives
    // {"sName": "Ann"}.
    payload["sName"] = userName;
    Send(SocketEvents::reqUserUpdate, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserUpdateEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<UserUpdate>(response, "Userupdate Response: ");
    if (Succeeded(reply)) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, FailureOf(reply));
}

}  // namespace game
