#pragma once

#include <string>
#include <vector>

#include "online/messages/LeaderboardInfo.h"

namespace game {

/// Payload of the pushed event "leaderboardupdate". "success" and "errormessage" are not looked
/// at.
struct UpdatedLeaderBoardData {
    int success = 0;
    std::vector<LeaderboardInfo> leader_board_list;
    std::string errormessage;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success);
        f("leader_board_list", leader_board_list);
        f("errormessage", errormessage);
    }
};

}  // namespace game
