/*
 * Requests the leaderboard with an empty object and turns the reply into one call, to the success
 * or the failure callback stored by the latest Emit.
 */
#include "online/LeaderboardEmit.h"

#include "online/ServerVariables.h"
#include "online/SocketEvents.h"

namespace game {

void LeaderboardEmit::Emit(Callback<const GetLeaderBoardDetail&> success,
                           Callback<const FailureText&> failed) {
    successCallback = std::move(success);
    failedCallback = std::move(failed);
    engine::log::Debug("User Leaderboard Emit Called");
    Send(SocketEvents::reqLeaderboardDetail, nlohmann::ordered_json::object(),
         [this](const nlohmann::json& response) { EmitResult(response); });
}

void LeaderboardEmit::EmitResult(const nlohmann::json& response) {
    const auto reply =
        ReadReply<GetLeaderBoardDetail>(response, "User Leaderboard Detail Response");
    // Success returns early, so one reply cannot reach both callbacks; a failure is first reduced
    // by FailureOf to what the failure callback takes.
    if (Succeeded(reply)) {
        engine::log::Debug("Leaderboard Emit Result Success: GetLeaderBoardDetail");
        DeliverSuccess(successCallback, reply);
        return;
    }
    DeliverFailure(failedCallback, FailureOf(reply));
}

}  // namespace game
