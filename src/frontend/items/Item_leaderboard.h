#pragma once
// One row of the leaderboard: rank, name and best score over a tinted background. The row of
// the signed-in user takes the highlight colour, the others alternate by list position.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/messages/LeaderboardInfo.h"

namespace game {

class Item_leaderboard : public engine::Behaviour {
public:
    engine::Ref<engine::Label> _rankNo;
    engine::Ref<engine::Label> _userName;
    engine::Ref<engine::Label> _scoreNo;
    engine::Ref<engine::Image> _backGround;
    /// [0] odd list positions, [1] even list positions, [2] the signed-in user's rows.
    std::vector<engine::Color> _backColor;
    int32_t _rank = 0;

    void Init(const LeaderboardInfo& player, int32_t listPosition);

    /// Whether `sUid` is the signed-in user's. An empty identifier belongs to nobody: a record
    /// not yet filled in must not mark every row without an identifier as the player's.
    static bool IsSignedInUser(const std::string& sUid);
};

}  // namespace game
