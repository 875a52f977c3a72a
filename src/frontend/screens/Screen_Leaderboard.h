#pragma once
// The leaderboard page of the main menu, opened over the menu. Each opening asks the back end
// for the ranking ("reqLeaderBoard"); the reply's first entry is the player's own row, shown in
// its own container, the rest are the ranking. Every row of the signed-in user is highlighted.
// A pushed ranking ("onLeaderboardUpdated") that arrives while the page is open rebuilds the
// ranking rows (and the own row, when the push holds the player). Closing destroys the rows and
// empties the leaderboard lists of MasterDataHolder.
//
// A failed request is sent again after `retryDelay` seconds of real time, at most
// `maxAttempts` requests in all per opening. Replies that arrive after the page closed, or that
// answer an earlier request than the last one sent, are ignored. A successful reply without
// rows shows `_emptyState` instead of rows.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/BaseUIScreen.h"
#include "frontend/items/Item_leaderboard.h"
#include "online/RequestFailure.h"
#include "online/messages/GetLeaderBoardDetail.h"

namespace game {

class Screen_Leaderboard : public BaseUIScreen {
public:
    /// The rows built since the last clearing, in build order.
    std::vector<engine::Ref<Item_leaderboard>> _listofLeaderboard;
    /// The row template (its root carries the Item_leaderboard).
    engine::Prefab _objLeaderboard;
    engine::Ref<engine::Transform> _leaderboardTransform;
    /// Container of the own row; its first child is fixed and survives every clearing.
    engine::Ref<engine::Transform> _selfScoreTransform;
    engine::Ref<engine::Button> _btnClose;
    /// Shown when a successful reply has no rows at all.
    engine::Ref<engine::GameObject> _emptyState;
    /// Requests per opening, the first included.
    int maxAttempts = 3;
    /// Pause before a failed request is sent again, in real seconds.
    float retryDelay = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    void OnBackButtonPressed() override;
    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    void OnEmitcalled();
    void OnLeaderboardSuccess(const GetLeaderBoardDetail& data);
    void OnLeaderboardFailure(const FailureText& errormssage);
    void FetchLeaderboardList();
    void SetUpdatedLeaderboardList(const LeaderboardInfo& data, engine::Transform& transform,
                                   int32_t i);
    void OnCloseClick();
    void ClearLeaderboardList();
    /// A pushed ranking while open: rebuilds the rows from it.
    void OnLeaderboardPushed(const std::vector<LeaderboardInfo>& rows);

    /// Requests sent since this opening.
    int attempts() const { return attempts_; }

private:
    engine::Routine RetryLater();
    /// Destroys the rows (not the own container's fixed first child) without touching the lists.
    void DestroyRows();
    void BuildRows(const std::vector<LeaderboardInfo>& list);

    int closeListener_ = 0;
    int attempts_ = 0;
    /// Requests whose reply (or failure) has not come yet; a reply counts as the last
    /// request's only when none is left after it.
    int outstanding_ = 0;
    bool open_ = false;
    int pushToken_ = 0;
};

}  // namespace game
