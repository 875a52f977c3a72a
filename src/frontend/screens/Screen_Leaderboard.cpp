#include "frontend/screens/Screen_Leaderboard.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "online/LeaderboardEmit.h"
#include "online/MasterDataHolder.h"
#include "online/WebSocketManager.h"

namespace game {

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
        if (closeListener_) close->onClick.RemoveListener(closeListener_);
        engine::Ref<Screen_Leaderboard> self(this);
        closeListener_ = close->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
    }
    open_ = true;
    attempts_ = 0;
    if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(false);
    OnEmitcalled();
}

void Screen_Leaderboard::OnScreenDisabled() {
    if (engine::Button* close = _btnClose.get(); close && closeListener_)
        close->onClick.RemoveListener(closeListener_);
    closeListener_ = 0;
    open_ = false;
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
    if (outstanding_ > 0) --outstanding_;
    // A reply to an earlier request (a later one is still on its way) or one that comes after
    // the page closed builds nothing.
    if (!open_ || outstanding_ > 0) {
        engine::log::Debug("Leaderboard: a stale reply is ignored");
        return;
    }
    MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return;
    holder->leaderboardlist = data.leader_board_list;
    for (const LeaderboardInfo& e : holder->leaderboardlist)
        engine::log::Debug("%$%$% Rank: " + std::to_string(e.rank) + ", Name: " + e.sName +
                           ", Score: " + std::to_string(e.nHighScore));
    FetchLeaderboardList();
}

void Screen_Leaderboard::OnLeaderboardFailure(const FailureText&) {
    if (outstanding_ > 0) --outstanding_;
    if (!open_ || outstanding_ > 0) return;
    if (attempts_ >= maxAttempts) {
        engine::log::Warning("Leaderboard: the ranking could not be fetched after " +
                             std::to_string(attempts_) + " requests");
        if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(true);
        return;
    }
    StartCoroutine(RetryLater());
}

engine::Routine Screen_Leaderboard::RetryLater() {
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
    DestroyRows();
    BuildRows(list);
}

void Screen_Leaderboard::BuildRows(const std::vector<LeaderboardInfo>& list) {
    if (engine::GameObject* empty = _emptyState.get()) empty->SetActive(list.empty());
    if (list.empty()) return;
    if (engine::Transform* self = _selfScoreTransform.get())
        SetUpdatedLeaderboardList(list[0], *self, 0);
    if (engine::Transform* ranking = _leaderboardTransform.get())
        for (size_t i = 1; i < list.size(); ++i)
            SetUpdatedLeaderboardList(list[i], *ranking, static_cast<int32_t>(i));
}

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

void Screen_Leaderboard::OnLeaderboardPushed(const std::vector<LeaderboardInfo>& rows) {
    if (!open_) return;
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder || holder->leaderboardlist.empty()) return;  // nothing shown yet to update
    // The push is the ranking alone: the own entry is taken from it when the player is in it,
    // and kept from the last reply otherwise.
    std::vector<LeaderboardInfo> list;
    list.reserve(rows.size() + 1);
    list.push_back(holder->leaderboardlist.front());
    for (const LeaderboardInfo& row : rows)
        if (Item_leaderboard::IsSignedInUser(row.sUid) && row.sUid == list.front().sUid)
            list.front() = row;
    list.insert(list.end(), rows.begin(), rows.end());
    DestroyRows();
    BuildRows(list);
}

void Screen_Leaderboard::OnCloseClick() {
    screens::ButtonSound();
    if (Screen_MainMenu* menu = screens::Find<Screen_MainMenu>())
        if (engine::GameObject* content = menu->mainMenuContent.get()) content->SetActive(true);
    screens::Close<Screen_Leaderboard>();
}

void Screen_Leaderboard::ClearLeaderboardList() {
    engine::log::Debug("Clearing List");
    _listofLeaderboard.clear();
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) {
        holder->leaderboardlist.clear();
        holder->leaderboardlistUpdated.clear();
    }
    DestroyRows();
}

void Screen_Leaderboard::DestroyRows() {
    _listofLeaderboard.clear();
    // Destruction takes effect at the end of the frame: hiding first makes the rows vanish at
    // once, and rows built in the same frame come after the hidden ones.
    const auto destroyChildren = [](engine::Transform* parent, int from) {
        if (!parent) return;
        const int count = parent->childCount();
        for (int i = from; i < count; ++i)
            if (engine::Transform* child = parent->GetChild(i)) {
                if (!child->gameObject().activeSelf()) continue;  // already on its way out
                child->gameObject().SetActive(false);
                engine::Destroy(child->gameObject());
            }
    };
    destroyChildren(_selfScoreTransform.get(), 1);
    destroyChildren(_leaderboardTransform.get(), 0);
}

}  // namespace game
