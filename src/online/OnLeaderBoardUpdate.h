#pragma once

#include <nlohmann/json.hpp>

#include "online/SocketRequestObject.h"

namespace game {

/// The handler of the pushed "leaderboardupdate": merges the pushed rows into
/// MasterDataHolder's leaderboardlistUpdated while that list is empty (a pushed row takes the
/// place of the first held row of the same rank, or is appended), and publishes the pushed rows
/// as "onLeaderboardUpdated" in any case.
class OnLeaderBoardUpdate : public SocketRequestObject {
public:
    void OnResult(const nlohmann::json& response);

protected:
    std::string_view RequestName() const override { return "OnLeaderBoardUpdate"; }
};

}  // namespace game
