#include "online/OrvanPasswordEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void OrvanPasswordEmit::Emit(const std::string& password,
                             Callback<const OrvanCommonLoginData&> success, Callback<const FailureCode&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    // The code is masked in every later log line, also where it shows up in free text.
    engine::log::AddSecret(password);
    engine::log::Debug("OrvanPasswordSubmit Emit Called");
    nlohmann::ordered_json payload;
    payload["Otp"] = password;
    Send(SocketEvents::reqVerifyOtp, payload,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void OrvanPasswordEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<OrvanCommonLoginData>(response, "OrvanPasswordEmit Response");
    RouteReply(reply, successCallback, failedCallback, reply);
}

}  // namespace game
