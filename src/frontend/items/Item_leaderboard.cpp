/*
 * Fills a leaderboard row from one record and picks its background tint. Init writes the labels
 * first, then asks IsSignedInUser whether the highlight replaces the alternating colours.
 */
#include "frontend/items/Item_leaderboard.h"

#include <string>

#include "engine/util/Log.h"
#include "online/RestAPIManager.h"

namespace game {

bool Item_leaderboard::IsSignedInUser(const std::string& sUid) {
    const RestAPIManager* rest = RestAPIManager::Instance.get();
    return rest && !sUid.empty() && sUid == rest->restUserInfo.sUid;
}

void Item_leaderboard::Init(const LeaderboardInfo& player, int32_t listPosition) {
    if (engine::Label* l = _rankNo.get()) l->SetText(std::to_string(player.rank));
    _rank = player.rank;
    if (engine::Label* l = _userName.get()) l->SetText(player.sName);
    engine::log::Debug("Leaderboard sName: " + player.sName);
    if (engine::Label* l = _scoreNo.get()) l->SetText(std::to_string(player.nHighScore));

    engine::Image* background = _backGround.get();
    if (IsSignedInUser(player.sUid)) {
        if (background && _backColor.size() >= 3) background->SetColor(_backColor[2]);
        // Leaves even when the palette has no third colour; the player's row then keeps its
        // present tint.
        return;
    }
    const bool odd = listPosition % 2 != 0;
    // Serves as both the smallest palette size and the colour's place counted from 1: position 3
    // takes entry 0, position 4 needs two colours and takes entry 1.
    const size_t needed = odd ? 1 : 2;
    if (background && _backColor.size() >= needed) background->SetColor(_backColor[needed - 1]);
}

}  // namespace game
