/*
 * Sends the distance of a run under the score-save event and hands the decoded reply to one of two
 * stored callbacks. Emit fills them before Send, so EmitResult finds them whenever the reply
 * arrives; another Emit replaces them.
 */
#include "online/UserDistanceTravelledEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserDistanceTravelledEmit::Emit(int distance, Callback<const ScoreDetail&> success,
                                     Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("Distance Emit Called: ", distance);
    // Overwrites the same key on each call, so a distance of 350 goes out as nDistance 350.
    payload_["nDistance"] = distance;
    Send(SocketEvents::reqSaveScore, payload_,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserDistanceTravelledEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<ScoreDetail>(response, "Save Distance Detail Response");
    if (Succeeded(reply)) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, FailureOf(reply));
}

}  // namespace game
