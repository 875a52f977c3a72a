#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"

namespace game {

/// One leaderboard row.
struct LeaderboardInfo : ResponseMessage {
    /// The row's place; pushed rows are matched by it.
    int rank = 0;
    std::string sName;
    /// Best score shown.
    int nHighScore = 0;
    /// The user's identifier; equals the signed-in user's sUid on the player's own row.
    std::string sUid;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("rank", rank);
        f("sName", sName);
        f("nHighScore", nHighScore);
        f("sUid", sUid);
    }
};

}  // namespace game
