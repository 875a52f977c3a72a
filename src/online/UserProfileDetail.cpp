#include "online/UserProfileDetail.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserProfileDetail::Emit(Callback<const GetProfileDetail&> success,
                             Callback<const std::string&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("User Profile Emit Called");
    Send(SocketEvents::reqGetProfileDetails, nlohmann::ordered_json::object(),
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserProfileDetail::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<GetProfileDetail>(response, "User Profile Detail Response");
    if (reply.success == ServerVariables::RESPONSE_SUCCESS) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, reply.success, reply.errormessage);
}

}  // namespace game
