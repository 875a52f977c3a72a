/*
 * Turns a pushed leaderboard message into rows, fills the shared updated list only if it is empty,
 * then broadcasts the pushed rows. An unreadable push or a missing holder is logged and does not
 * stop the broadcast.
 */
#include "online/OnLeaderBoardUpdate.h"

#include <algorithm>

#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "online/MasterDataHolder.h"
#include "online/messages/UpdatedLeaderBoardData.h"

namespace game {

void OnLeaderBoardUpdate::OnResult(const nlohmann::json& response) {
    UpdatedLeaderBoardData data;
    std::string problem;
    if (!ReadMessage(response, data, &problem)) {
        engine::log::Warning("OnLeaderBoardUpdate: unreadable push (" + problem +
                             "), taken as no rows");
    }
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
        std::vector<LeaderboardInfo>& held = holder->leaderboardlistUpdated;
        // Emptiness is tested once, before the loop, so rows added below do not end the merge. The
        // rank search therefore matches only rows of this same push: ranks 1, 2, 2 leave two rows,
        // the second holding the last one's data.
        if (held.empty()) {
            for (const LeaderboardInfo& row : data.leader_board_list) {
                auto same = std::find_if(held.begin(), held.end(), [&](const LeaderboardInfo& h) {
                    return h.rank == row.rank;
                });
                if (same != held.end()) {
                    *same = row;
                } else {
                    held.push_back(row);
                }
            }
        }
    } else {
        engine::log::Warning("OnLeaderBoardUpdate: no data holder to keep the pushed rows");
    }
    engine::log::Debug("Updated Leaderboard Messages BroadCast " +
                      std::to_string(data.leader_board_list.size()));
    engine::EventBroadcaster::Broadcast(EventVariables::onLeaderboardListUpdate,
                                        data.leader_board_list);
}

}  // namespace game
