#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/GetLeaderBoardDetail.h"

namespace game {

/// The leaderboard request ("reqLeaderBoard" with an empty object); a failure passes the
/// reply's "errormessage".
class LeaderboardEmit : public SocketRequestObject {
public:
    Callback<const GetLeaderBoardDetail&> successCallback;
    Callback<const FailureText&> failedCallback;

    void Emit(Callback<const GetLeaderBoardDetail&> successCallback,
              Callback<const FailureText&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "LeaderboardEmit"; }
};

}  // namespace game
