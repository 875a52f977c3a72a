#pragma once
// The leaderboard page of the main menu, opened over the menu. Each opening asks the back end
// for the ranking ("reqLeaderBoard"); the reply's first entry is the player's own row, shown in
// its own container, the rest are the ranking. Every row of the signed-in user is highlighted.
// A pushed ranking ("onLeaderboardUpdated") that arrives while the page is open replaces the
// ranking shown (and the own row, when the push holds the player). Closing destroys the rows and
// empties the leaderboard lists of MasterDataHolder.
//
// A failed request is sent again after `retryDelay` seconds of real time, at most
// `maxAttempts` requests in all per opening. Replies that arrive after the page closed, or that
// answer an earlier request than the last one sent, are ignored. A successful reply without
// ranking rows (none at all, or only the player's own) shows `_emptyState` in the ranking's
// place; the own row is shown whenever the reply holds it.
//
// Rows are pooled. In the scroll list `_scrollView` only the ranking rows in view (and one more)
// exist; scrolling hands the rows that left the view the entries that came into it, and the
// ranking container's layout padding stands in for the entries above and below, so the list
// scrolls over its full length. A new reply or push binds the rows already there to its entries
// and adds or removes only the difference. Without a scroll list every ranking entry gets a row.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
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
    /// Shown when a successful reply has no ranking rows.
    engine::Ref<engine::GameObject> _emptyState;
    /// The scroll list whose content is `_leaderboardTransform`; may be absent.
    engine::Ref<engine::ScrollRect> _scrollView;
    /// Requests per opening, the first included.
    int maxAttempts = 3;
    /// Pause before a failed request is sent again, in real seconds.
    float retryDelay = 1.f;

    void OnEnable() override;
    void OnDisable() override;
    /// Follows the scroll list (a scroll or a change of the view's size) before the frame draws.
    void LateUpdate() override;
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
    /// A pushed ranking while open: shows it in the rows.
    void OnLeaderboardPushed(const std::vector<LeaderboardInfo>& rows);

    /// Requests sent since this opening.
    int attempts() const { return attempts_; }
    /// The entries on show: the own entry first, then the ranking.
    const std::vector<LeaderboardInfo>& shownEntries() const { return shown_; }
    /// The ranking rows that exist, top to bottom; the first shows ranking entry
    /// `firstRankingShown()` (0 is the entry after the own one).
    const std::vector<engine::Ref<Item_leaderboard>>& rankingRows() const { return rankingRows_; }
    int firstRankingShown() const { return first_; }

private:
    engine::Routine RetryLater();
    /// Destroys the rows (not the own container's fixed first child) without touching the lists.
    void DestroyRows();
    /// Shows `list` (own entry first) in the rows there are, adding or removing only the
    /// difference.
    void ShowRows(std::vector<LeaderboardInfo> list);
    /// Binds the ranking rows to the entries in view: `rebindAll` binds every row again,
    /// otherwise only the rows whose entry changed are bound.
    void PlaceRankingWindow(bool rebindAll);
    /// How many ranking rows the view needs for `entries` ranking entries.
    int RankingRowsWanted(int entries) const;
    /// Height of one ranking row plus the spacing after it; 0 while unknown.
    float RowPitch() const;
    /// The new row made by SetUpdatedLeaderboardList, or nullptr.
    Item_leaderboard* AddRow(const LeaderboardInfo& data, engine::Transform& parent, int32_t i);
    void ScrollToTop();

    int closeListener_ = 0;
    int attempts_ = 0;
    /// Requests whose reply (or failure) has not come yet; a reply counts as the last
    /// request's only when none is left after it.
    int outstanding_ = 0;
    bool open_ = false;
    int pushToken_ = 0;
    int scrollListener_ = 0;

    std::vector<LeaderboardInfo> shown_;
    engine::Ref<Item_leaderboard> selfRow_;
    /// In sibling order, which is the order of their entries.
    std::vector<engine::Ref<Item_leaderboard>> rankingRows_;
    int first_ = 0;
    /// The scene's own padding of the ranking layout, read before the pool first changes it.
    bool paddingRead_ = false;
    float paddingTop_ = 0.f;
    float paddingBottom_ = 0.f;
};

}  // namespace game
