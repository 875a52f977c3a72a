/*
 * Sends a score and passes the decoded reply to the success or failure callback that Emit stored
 * beforehand. There is one slot for each outcome, so a later Emit replaces the callbacks of an
 * earlier one.
 */
#include "online/UserScoreSaveEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void UserScoreSaveEmit::Emit(int score, Callback<const ScoreDetail&> success,
                             Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("Leaderbard Emit Called");
    // Only the value changes between calls: a score of 1200 makes the payload {"nScore": 1200}.
    payload_["nScore"] = score;
    Send(SocketEvents::reqSaveScore, payload_,
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void UserScoreSaveEmit::EmitResult(const nlohmann::json& response) {
    const auto reply = ReadReply<ScoreDetail>(response, "Save Score Detail Response");
    if (Succeeded(reply)) {
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, FailureOf(reply));
}

}  // namespace game
