#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/Callback.h"
#include "online/SocketRequestObject.h"
#include "online/messages/ScoreDetail.h"

namespace game {

/// The score save ("reqSaveScore" with "nScore"); a failure passes the reply's "errormessage".
class UserScoreSaveEmit : public SocketRequestObject {
public:
    Callback<const ScoreDetail&> successCallback;
    Callback<const FailureText&> failedCallback;

    void Emit(int score, Callback<const ScoreDetail&> successCallback,
              Callback<const FailureText&> failedCallback);
    void EmitResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "UserScoreSaveEmit"; }

private:
    /// The request's payload, made with the object and refilled by each Emit, so that sending
    /// the run's save builds no JSON.
    nlohmann::ordered_json payload_ = {{"nScore", 0}};
};

}  // namespace game
