/*
 * Requests the player's profile and routes the decoded reply to the success or failure callback
 * stored by Emit. The reply handler captures this, so the object has to outlive the request.
 */
#include "online/UserProfileDetail.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserProfileDetail::Emit(Callback<const GetProfileDetail&> success,
                             Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("User Profile Emit Called");
    // object() gives an empty JSON object, {}; a default-constructed value would be null instead.
    Send(SocketEvents::reqGetProfileDetails, nlohmann::ordered_json::object(),
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserProfileDetail::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<GetProfileDetail>(response, "User Profile Detail Response");
    if (Succeeded(reply)) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, FailureOf(reply));
}

}  // namespace game
