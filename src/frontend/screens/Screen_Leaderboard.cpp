/*
 * Requests a ranking over the socket, keeps it in MasterDataHolder and shows it as one own row
 * plus a scrolling list with a limited set of reused rows. Replies and pushes both end in
 * ShowRows, which stores the entries in shown_: element 0 is the player's own entry and the
 * ranking starts at element 1. PlaceRankingWindow binds rows to the entries in view and lets
 * layout padding stand for the rest. open_, attempts_ and outstanding_ decide whether a reply
 * still counts and whether a failure is retried.
 */
#include "frontend/screens/Screen_Leaderboard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "online/LeaderboardEmit.h"
#include "online/MasterDataHolder.h"
#include "online/WebSocketManager.h"

namespace game {

// The push subscription lasts while the object is enabled. The address of pushToken_ is its key,
// which OnDisable uses to remove it. The handler captures a bare this, so that removal has to
// happen before the object goes away.
void Screen_Leaderboard::OnEnable() {
    engine::EventBroadcaster::AddListener(
        EventVariables::onLeaderboardListUpdate, &pushToken_,
        [this](const std::vector<LeaderboardInfo>& rows) { OnLeaderboardPushed(rows); });
}

void Screen_Leaderboard::OnDisable() {
    engine::EventBroadcaster::RemoveListeners(&pushToken_);
}

void Screen_Leaderboard::OnScreenEnabled() {
    if (engine::Button* close = _btnClose.get()) {
        // An earlier listener is removed first, so that two openings in a row do not make one
        // click run the handler twice.
        if (closeListener_) close->onClick.RemoveListener(closeListener_);
        engine::Ref<Screen_Leaderboard> self(this);
        closeListener_ = close->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
    }
    if (engine::ScrollRect* scroll = _scrollView.get()) {
        if (scrollListener_) scroll->onValueChanged.RemoveListener(scrollListener_);
        engine::Ref<Screen_Leaderboard> self(this);
        scrollListener_ = scroll->onValueChanged.AddListener([self](glm::vec2) {
            // One entry is just the player's own, so there is a ranking to place from two entries
            // on.
            if (Screen_Leaderboard* s = self.get(); s && s->open_ && s->shown_.size() > 1)
                s->PlaceRankingWindow(false);
        });
    }
    // open_ has to be true before the request goes out, because a reply that finds it false is
    // dropped. attempts_ starts afresh with each opening, while outstanding_ carries over, since
    // requests from an earlier opening may still be answered.
    open_ = true;
    attempts_ = 0;
    if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(false);
    OnEmitcalled();
}

void Screen_Leaderboard::OnScreenDisabled() {
    if (engine::Button* close = _btnClose.get(); close && closeListener_)
        close->onClick.RemoveListener(closeListener_);
    closeListener_ = 0;
    if (engine::ScrollRect* scroll = _scrollView.get(); scroll && scrollListener_)
        scroll->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = 0;
    // Cleared before the scrolling and clearing below, so that neither a late reply nor LateUpdate
    // places rows from here on.
    open_ = false;
    ScrollToTop();
    ClearLeaderboardList();
    screens::TakeOffOpened(*this);
}

void Screen_Leaderboard::OnBackButtonPressed() {
    screens::ButtonSound();
    screens::Close<Screen_Leaderboard>();
}

void Screen_Leaderboard::OnEmitcalled() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->leaderboardEmit) {
        engine::log::Warning("Leaderboard: no socket manager to ask for the ranking");
        return;
    }
    // attempts_ counts the requests of this opening, outstanding_ those still unanswered. Both go
    // up before Emit, so a reply delivered within the call would find them correct.
    ++attempts_;
    ++outstanding_;
    engine::Ref<Screen_Leaderboard> self(this);
    sockets->leaderboardEmit->Emit(
        [self](const GetLeaderBoardDetail& data) {
            if (Screen_Leaderboard* s = self.get()) s->OnLeaderboardSuccess(data);
        },
        [self](const FailureText& text) {
            if (Screen_Leaderboard* s = self.get()) s->OnLeaderboardFailure(text);
        });
}

void Screen_Leaderboard::OnLeaderboardSuccess(const GetLeaderBoardDetail& data) {
    // Example: the page is opened, closed and opened again with both requests unanswered. The
    // first reply takes outstanding_ from 2 to 1 and is ignored; the second takes it to 0 and is
    // shown. The test keeps the counter from dropping below zero.
    if (outstanding_ > 0) --outstanding_;
    // A reply to an earlier request (a later one is still on its way) or one that comes after
    // the page closed builds nothing.
    if (!open_ || outstanding_ > 0) {
        engine::log::Debug("Leaderboard: a stale reply is ignored");
        return;
    }
    MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return;
    // The stored list is also where OnLeaderboardPushed finds the player's own entry, so a push
    // has an effect just after a reply has filled it.
    holder->leaderboardlist = data.leader_board_list;
    for (const LeaderboardInfo& e : holder->leaderboardlist)
        engine::log::Debug("%$%$% Rank: " + std::to_string(e.rank) + ", Name: " + e.sName +
                           ", Score: " + std::to_string(e.nHighScore));
    FetchLeaderboardList();
}

void Screen_Leaderboard::OnLeaderboardFailure(const FailureText&) {
    if (outstanding_ > 0) --outstanding_;
    if (!open_ || outstanding_ > 0) return;
    // If maxAttempts is 3, the first and second failure each schedule another request, and the
    // third shows the empty state.
    if (attempts_ >= maxAttempts) {
        engine::log::Warning("Leaderboard: the ranking could not be fetched after " +
                             std::to_string(attempts_) + " requests");
        if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(true);
        return;
    }
    StartCoroutine(RetryLater());
}

engine::Routine Screen_Leaderboard::RetryLater() {
    // The wait uses real time, so a changed time scale does not stretch or stop it.
    co_await engine::WaitForSecondsRealtime(retryDelay);
    // Routines end when the page closes, so this runs only while it is open.
    OnEmitcalled();
}

void Screen_Leaderboard::FetchLeaderboardList() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return;
    const std::vector<LeaderboardInfo>& list = holder->leaderboardlist;
    engine::log::Debug("Leaderboard List Count " + std::to_string(list.size()));
    engine::log::Debug("%&%&%&Leaderboard Fetched");
    ShowRows(list);
}

// Creates a row under the given parent, fills it and records it in _listofLeaderboard. When the
// template lacks the component nothing is recorded, and AddRow recognises the failure by that.
void Screen_Leaderboard::SetUpdatedLeaderboardList(const LeaderboardInfo& data,
                                                   engine::Transform& transform, int32_t i) {
    engine::GameObject& copy = engine::Instantiate(_objLeaderboard, &transform);
    Item_leaderboard* item = copy.GetComponent<Item_leaderboard>();
    if (!item) {
        engine::log::Error("Leaderboard: the row template has no Item_leaderboard");
        return;
    }
    item->Init(data, i);
    _listofLeaderboard.emplace_back(*item);
}

Item_leaderboard* Screen_Leaderboard::AddRow(const LeaderboardInfo& data, engine::Transform& parent,
                                             int32_t i) {
    // The call below returns nothing, so its success is read from the growth of the list.
    const size_t before = _listofLeaderboard.size();
    SetUpdatedLeaderboardList(data, parent, i);
    return _listofLeaderboard.size() > before ? _listofLeaderboard.back().get() : nullptr;
}

void Screen_Leaderboard::ShowRows(std::vector<LeaderboardInfo> list) {
    // The parameter is the function's own copy, so shown_ can take it over while the list in
    // MasterDataHolder stays intact.
    shown_ = std::move(list);
    // The ranking is what the empty state stands for: a reply with only the player's own entry
    // has nobody to rank.
    if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(shown_.size() <= 1);
    // shown_[0] is read below, so an empty list has to leave here, after its old rows are removed.
    if (shown_.empty()) {
        DestroyRows();
        return;
    }
    // The own row is created once and refilled on later updates.
    if (Item_leaderboard* own = selfRow_.get()) {
        own->Init(shown_[0], 0);
    } else if (engine::Transform* self = _selfScoreTransform.get()) {
        if (Item_leaderboard* row = AddRow(shown_[0], *self, 0)) selfRow_.reset(row);
    }
    // The entries may have changed although the window has not moved, so every row is bound again.
    PlaceRankingWindow(true);
}

// Gives the distance from the top of one row to the top of the next, as row height plus layout
// spacing: 90 and 10 give 100. It measures the first ranking row or, when there is none, the own
// row. 0 means that nothing can be measured yet, and callers must test for it before dividing.
float Screen_Leaderboard::RowPitch() const {
    const Item_leaderboard* sample =
        !rankingRows_.empty() ? rankingRows_.front().get() : selfRow_.get();
    const auto* rect = sample ? sample->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 0.f;
    const engine::Transform* ranking = _leaderboardTransform.get();
    const auto* layout =
        ranking ? ranking->gameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    return rect->sizeDelta().y + (layout ? layout->spacing : 0.f);
}

int Screen_Leaderboard::RankingRowsWanted(int entries) const {
    const engine::ScrollRect* scroll = _scrollView.get();
    const engine::Transform* ranking = _leaderboardTransform.get();
    // Without a scroll view or a vertical layout there is no window to slide, so each entry gets a
    // row of its own.
    if (!scroll || !ranking || !ranking->gameObject().GetComponent<engine::VerticalLayoutGroup>())
        return entries;
    const engine::RectTransform* view =
        scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<engine::RectTransform>();
    const float height = view ? view->rect().height : 0.f;
    const float pitch = RowPitch();
    // Before the view has been laid out a screenful is enough; LateUpdate adds rows once the
    // view's height is known.
    constexpr int kRowsBeforeLayout = 12;
    if (height <= 0.f || pitch <= 0.f) return std::min(entries, kRowsBeforeLayout);
    // Rows in view, one more for the row cut at the top and bottom while scrolling.
    const int inView = static_cast<int>(std::ceil(height / pitch)) + 1;
    return std::min(entries, inView);
}

// Makes the row objects match the part of the ranking in view: it trims surplus rows, finds the
// first visible entry, shifts or rebinds the rows it has, adds missing ones and sizes the padding.
// rankingRows_[j] stands for ranking entry first_ + j, and the vector must keep the same order as
// the children in the layout. Scrolling passes false for rebindAll and so rebinds just the rows
// that changed ends.
void Screen_Leaderboard::PlaceRankingWindow(bool rebindAll) {
    engine::Transform* ranking = _leaderboardTransform.get();
    if (!ranking) return;
    // The own entry is not part of the ranking: 51 elements in shown_ make 50 entries.
    const int entries = shown_.size() > 1 ? static_cast<int>(shown_.size()) - 1 : 0;
    const int wanted = RankingRowsWanted(entries);

    // Rows the list no longer needs go; the rows that stay keep their places.
    while (static_cast<int>(rankingRows_.size()) > wanted) {
        if (Item_leaderboard* row = rankingRows_.back().get()) {
            row->gameObject().SetActive(false);
            engine::Destroy(row->gameObject());
        }
        rankingRows_.pop_back();
        rebindAll = true;
    }

    auto* layout = ranking->gameObject().GetComponent<engine::VerticalLayoutGroup>();
    const float pitch = RowPitch();
    int first = 0;
    engine::ScrollRect* scroll = _scrollView.get();
    if (scroll && layout && pitch > 0.f && wanted < entries) {
        // The layout's own paddings are read once, before the end of this method overwrites them.
        // A second reading would take the enlarged values for the original ones.
        if (!paddingRead_) {
            paddingRead_ = true;
            paddingTop_ = layout->paddingTop;
            paddingBottom_ = layout->paddingBottom;
        }
        // The content keeps the height of the whole list, so its scroll position says which
        // entry is at the top of the view.
        const engine::RectTransform* view = scroll->viewport
                                                ? scroll->viewport.get()
                                                : scroll->GetComponent<engine::RectTransform>();
        // Example: 50 entries, pitch 100, spacing 10 and no padding give 5000 - 10 = 4990, as no
        // spacing follows the last row. A view 650 high hides 4340 of it. The normalized position
        // is 1 at the top, so 0.5 means 2170 scrolled, and first becomes 21.
        const float listHeight = paddingTop_ + paddingBottom_ + pitch * entries - (layout->spacing);
        const float hidden = listHeight - (view ? view->rect().height : 0.f);
        const float scrolled =
            hidden > 0.f
                ? (1.f - std::clamp(scroll->verticalNormalizedPosition(), 0.f, 1.f)) * hidden
                : 0.f;
        const float intoRows = std::max(0.f, scrolled - paddingTop_);
        // The upper limit keeps first + wanted within the list: with 50 entries and 8 rows, first
        // stops at 42 even at the very bottom.
        first = std::clamp(static_cast<int>(intoRows / pitch), 0, entries - wanted);
    }

    const auto bind = [this](Item_leaderboard& row, int rankingIndex) {
        // Ranking index 0 lives in shown_[1], because element 0 is the own entry.
        row.Init(shown_[static_cast<size_t>(rankingIndex) + 1], rankingIndex + 1);
    };
    const int have = static_cast<int>(rankingRows_.size());
    const int shift = first - first_;
    // When the window moved by at least as many rows as exist, no row keeps its entry, so all are
    // rebound where they stand. With no rows yet the condition also holds and the loop does
    // nothing.
    if (rebindAll || std::abs(shift) >= have) {
        for (int j = 0; j < have; ++j)
            if (Item_leaderboard* row = rankingRows_[static_cast<size_t>(j)].get())
                bind(*row, first + j);
    } else if (shift > 0) {
        // Scrolled down: the rows that left at the top take the entries coming in at the bottom.
        std::rotate(rankingRows_.begin(), rankingRows_.begin() + shift, rankingRows_.end());
        // With 8 rows and a shift of 2, the first two rows now sit at places 6 and 7 and take the
        // entries there. Walking upwards while making each the last sibling keeps the children in
        // the vector's order.
        for (int j = have - shift; j < have; ++j)
            if (Item_leaderboard* row = rankingRows_[static_cast<size_t>(j)].get()) {
                row->transform().SetAsLastSibling();
                bind(*row, first + j);
            }
    } else if (shift < 0) {
        // Reverse iterators turn the rotation round: with a shift of -2 the last two rows come to
        // the front.
        std::rotate(rankingRows_.rbegin(), rankingRows_.rbegin() - shift, rankingRows_.rend());
        // Runs downwards, here 1 and then 0, because each row is put in front of all others and
        // the last one moved ends up first.
        for (int j = -shift - 1; j >= 0; --j)
            if (Item_leaderboard* row = rankingRows_[static_cast<size_t>(j)].get()) {
                row->transform().SetAsFirstSibling();
                bind(*row, first + j);
            }
    }
    for (int j = have; j < wanted; ++j)
        if (Item_leaderboard* row =
                AddRow(shown_[static_cast<size_t>(first + j) + 1], *ranking, first + j + 1))
            rankingRows_.emplace_back(*row);
    first_ = first;

    if (layout && paddingRead_) {
        // The padding takes the place of entries without a row. With 50 entries, 8 rows and first
        // at 21, it covers 21 pitches above and 50 - 21 - 8 = 21 below. The content height thus
        // stays that of the whole list, which the position calculation above depends on.
        const int below = entries - first - static_cast<int>(rankingRows_.size());
        layout->paddingTop = paddingTop_ + pitch * static_cast<float>(first);
        layout->paddingBottom = paddingBottom_ + pitch * static_cast<float>(std::max(below, 0));
    }
}

void Screen_Leaderboard::ScrollToTop() {
    // While the rows (and the padding standing in for the others) still give the content its
    // height: the next opening starts at the top of its list.
    if (engine::ScrollRect* scroll = _scrollView.get()) scroll->SetVerticalNormalizedPosition(1.f);
}

// Catches changes that come without a scroll event, such as the view getting its height. When the
// window has not moved and no rows are missing, no row is bound again.
void Screen_Leaderboard::LateUpdate() {
    if (open_ && shown_.size() > 1) PlaceRankingWindow(false);
}

void Screen_Leaderboard::OnLeaderboardPushed(const std::vector<LeaderboardInfo>& rows) {
    if (!open_) return;
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder || holder->leaderboardlist.empty()) return;  // nothing shown yet to update
    // The push is the ranking alone: the own entry is taken from it when the player is in it,
    // and kept from the last reply otherwise.
    std::vector<LeaderboardInfo> list;
    list.reserve(rows.size() + 1);
    // ShowRows expects the own entry at element 0, so the last known one is put there first and
    // replaced below if the push contains a newer one.
    list.push_back(holder->leaderboardlist.front());
    for (const LeaderboardInfo& row : rows)
        if (Item_leaderboard::IsSignedInUser(row.sUid) && row.sUid == list.front().sUid)
            list.front() = row;
    list.insert(list.end(), rows.begin(), rows.end());
    // The merged list is shown but not written to MasterDataHolder, so the next push again starts
    // from the own entry of the last reply.
    ShowRows(std::move(list));
}

void Screen_Leaderboard::OnCloseClick() {
    screens::ButtonSound();
    // The menu's content is made visible before this page closes. A scene without that menu just
    // closes the page.
    if (Screen_MainMenu* menu = screens::Find<Screen_MainMenu>())
        if (engine::GameObject* content = menu->mainMenuContent.get()) content->SetActive(true);
    screens::Close<Screen_Leaderboard>();
}

// Forgets the data as well as the rows, whereas DestroyRows leaves the data alone. Emptying the
// holder's list also makes OnLeaderboardPushed ignore pushes until a new reply arrives.
void Screen_Leaderboard::ClearLeaderboardList() {
    engine::log::Debug("Clearing List");
    _listofLeaderboard.clear();
    shown_.clear();
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
        holder->leaderboardlist.clear();
        holder->leaderboardlistUpdated.clear();
    }
    DestroyRows();
}

void Screen_Leaderboard::DestroyRows() {
    // The references are dropped first; the objects themselves are then found as children of the
    // two containers.
    _listofLeaderboard.clear();
    selfRow_.reset();
    rankingRows_.clear();
    first_ = 0;
    // The layout gets its original paddings back, and clearing the flag makes the next long list
    // read them again.
    if (paddingRead_) {
        if (engine::Transform* ranking = _leaderboardTransform.get())
            if (auto* layout = ranking->gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
                layout->paddingTop = paddingTop_;
                layout->paddingBottom = paddingBottom_;
            }
        paddingRead_ = false;
    }
    // Destruction takes effect at the end of the frame: hiding first makes the rows vanish at
    // once, and rows built in the same frame come after the hidden ones.
    const auto destroyChildren = [](engine::Transform* parent, int from) {
        if (!parent) return;
        const int count = parent->childCount();
        for (int i = from; i < count; ++i)
            if (engine::Transform* child = parent->GetChild(i)) {
                // A hidden child was dealt with by an earlier call in the same frame, so it is not
                // destroyed twice.
                if (!child->gameObject().activeSelf()) continue;  // already on its way out
                child->gameObject().SetActive(false);
                engine::Destroy(child->gameObject());
            }
    };
    // The own-score container keeps its child 0, while the ranking container is cleared from the
    // first child on.
    destroyChildren(_selfScoreTransform.get(), 1);
    destroyChildren(_leaderboardTransform.get(), 0);
}

}  // namespace game
