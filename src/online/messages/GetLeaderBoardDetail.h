#pragma once

#include <string>
#include <vector>

#include "online/messages/LeaderboardInfo.h"
#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of "reqLeaderBoard": the player's own row first, then the ranking.
struct GetLeaderBoardDetail : ResponseMessage {
    int success = 0;
    std::vector<LeaderboardInfo> leader_board_list;
    std::string errormessage;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("leader_board_list", leader_board_list);
        f("errormessage", errormessage);
    }
};

}  // namespace game
