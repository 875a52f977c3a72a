// Merging pushed leaderboard rows into the data holder and publishing them.

#include "online/OnLeaderBoardUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "foundation/EventVariables.h"
#include "online/MasterDataHolder.h"
#include "online/OnlineTestSupport.h"

namespace {

using game::LeaderboardInfo;
using game::MasterDataHolder;
using nlohmann::json;
using Rows = std::vector<std::pair<int, std::string>>;  // rank, name

// Builds a reply in the back end's form. Score and user id are derived from the row, so {1, "a"}
// gets the score 99 and the id "uid-a".
json Push(const Rows& rows) {
    json list = json::array();
    for (const auto& [rank, name] : rows) {
        list.push_back(
            {{"rank", rank}, {"sName", name}, {"nHighScore", 100 - rank}, {"sUid", "uid-" + name}});
    }
    return {{"success", 1}, {"leader_board_list", list}, {"errormessage", ""}};
}

// Reduces rows to rank and name for comparison; the other fields are not checked by these tests.
Rows Held(const std::vector<LeaderboardInfo>& rows) {
    Rows out;
    for (const auto& r : rows) out.emplace_back(r.rank, r.sName);
    return out;
}

struct MergeCase {
    const char* name;
    Rows heldBefore;
    Rows pushed;
    Rows heldAfter;
};

class LeaderboardPushTest : public ::testing::TestWithParam<MergeCase> {
protected:
    // The handler is given no holder by the test, so one has to exist in the scene before the
    // first push.
    void SetUp() override {
        h.BuildScene([this] {
            holder = &engine::GameObject::Create("Holder").AddComponent<MasterDataHolder>();
        });
    }
    engine::testing::Harness h;
    MasterDataHolder* holder = nullptr;
    game::OnLeaderBoardUpdate handler;
};

TEST_P(LeaderboardPushTest, MergesOnlyIntoAnEmptyListAndAlwaysPublishesThePush) {
    const MergeCase& c = GetParam();
    // Fills the list directly, without a push, so that nothing is published before the spy
    // listens.
    for (const auto& [rank, name] : c.heldBefore) {
        LeaderboardInfo row;
        row.rank = rank;
        row.sName = name;
        holder->leaderboardlistUpdated.push_back(row);
    }
    // Must exist before the push, since it records only what is published while it lives.
    online_testing::EventSpy<std::vector<LeaderboardInfo>> published(
        game::EventVariables::onLeaderboardListUpdate);
    handler.OnResult(Push(c.pushed));
    EXPECT_EQ(Held(holder->leaderboardlistUpdated), c.heldAfter);
    // One publication per push, even when the push has no rows or the held list was left alone.
    ASSERT_EQ(published.values.size(), 1u);
    EXPECT_EQ(Held(published.values[0]), c.pushed) << "the pushed rows, not the held ones";
    // The number logged is that of the pushed rows: 3 for the repeated rank, although only 2 are
    // held.
    EXPECT_TRUE(h.log().Contains("Updated Leaderboard Messages BroadCast " +
                                 std::to_string(c.pushed.size())));
}

// With a repeated rank, {2, "z"} takes the place of {2, "b"} and the list stays at two rows. When
// {1, "old"} is already held, neither pushed row gets in, not even the one with the new rank 2.
INSTANTIATE_TEST_SUITE_P(Pushes, LeaderboardPushTest,
                         ::testing::Values(MergeCase{"FirstPushFillsInRankOrder",
                                                     {},
                                                     {{1, "a"}, {2, "b"}, {3, "c"}},
                                                     {{1, "a"}, {2, "b"}, {3, "c"}}},
                                           MergeCase{"RepeatedRankKeepsTheLaterRowAtTheFirstPlace",
                                                     {},
                                                     {{1, "a"}, {2, "b"}, {2, "z"}},
                                                     {{1, "a"}, {2, "z"}}},
                                           MergeCase{"LaterPushLeavesTheHeldList",
                                                     {{1, "old"}},
                                                     {{1, "new"}, {2, "b"}},
                                                     {{1, "old"}}},
                                           MergeCase{"EmptyPush", {}, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardPushTest, AfterTheListIsEmptiedTheNextPushFillsItAgain) {
    handler.OnResult(Push({{1, "a"}}));
    // Without this the second push would meet a list that is not empty and leave {1, "a"} in it.
    holder->leaderboardlistUpdated.clear();  // the leaderboard screen closed
    handler.OnResult(Push({{1, "b"}, {2, "c"}}));
    EXPECT_EQ(Held(holder->leaderboardlistUpdated), (Rows{{1, "b"}, {2, "c"}}));
}

// Covers a missing list, a reply that is no object and a row whose rank is text. An exception
// leaving OnResult would fail the test, and no row may reach the holder.
TEST_F(LeaderboardPushTest, PushWithoutAListOrListenerRaisesNothing) {
    handler.OnResult(json{{"success", 1}});
    handler.OnResult(json("not an object"));
    handler.OnResult(json{{"leader_board_list", json::array({{{"rank", "first"}}})}});
    EXPECT_TRUE(holder->leaderboardlistUpdated.empty());
    // Looks through the whole log, so it shows that at least one of the three pushes was reported
    // with 0 rows, not which one.
    EXPECT_TRUE(h.log().Contains("Updated Leaderboard Messages BroadCast 0"));
}

}  // namespace
