// The leaderboard page's real widget tree with a long ranking: only the rows in view exist, they
// sit where their entries belong in the full-length list at every scroll position, scrolling
// and pushed updates reuse them, and the page opens again at the top.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LeaderboardPage.h"
#include "content/ui/Theme.h"
#include "engine/headless/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frontend/items/Item_leaderboard.h"

namespace {

using content_testing::LeaderboardPage;
using game::Item_leaderboard;

// ExpectRowsInPlace assumes these two values, so it fits only a page opened with exactly them.
// Rank 500 is even and lies far below the first view, so its gold background shows only after
// scrolling.
constexpr int kEntries = 1000;
constexpr int kOwnRank = 500;

// The harness is declared before the page because the page keeps a reference to it and builds its
// scene there during construction.
class LeaderboardScreenTest : public ::testing::Test {
protected:
    // Open must come first, since Answer replies to the last request the server received. The step
    // then lets the page lay out its rows.
    void OpenWith(int entries, int ownRank) {
        page.Open();
        page.Answer(LeaderboardPage::Reply(entries, ownRank));
        h.Step(1);
    }

    engine::RectTransform& Content() { return *page.scroll().content; }
    engine::RectTransform& View() {
        return *page.scroll().gameObject().GetComponent<engine::RectTransform>();
    }
    // Corner 1 is an upper corner and corner 0 a lower one, with y growing upwards, so a row
    // further down the list has a smaller value.
    static float Top(const engine::RectTransform& r) { return r.GetWorldCorners()[1].y; }
    static float Bottom(const engine::RectTransform& r) { return r.GetWorldCorners()[0].y; }

    /// The shown ranking rows, top to bottom.
    std::vector<Item_leaderboard*> Shown() {
        std::vector<Item_leaderboard*> rows;
        for (engine::Transform* child : page.board->_leaderboardTransform->children()) {
            engine::GameObject& go = child->gameObject();
            // Hidden rows, and rows already asked to be destroyed but still among the children, do
            // not count as shown.
            if (!go.activeSelf() || go.destroyRequested()) continue;
            if (auto* item = go.GetComponent<Item_leaderboard>()) rows.push_back(item);
        }
        return rows;
    }
    std::set<const engine::GameObject*> RowObjects() {
        std::set<const engine::GameObject*> objects;
        for (Item_leaderboard* row : Shown()) objects.insert(&row->gameObject());
        return objects;
    }
    // The distance from one row's top to the next includes the gap between them. With fewer than
    // two rows there is nothing to measure and the result is 0.
    float Pitch() {
        const auto rows = Shown();
        return rows.size() < 2 ? 0.f
                               : Top(*rows[0]->GetComponent<engine::RectTransform>()) -
                                     Top(*rows[1]->GetComponent<engine::RectTransform>());
    }

    /// Every row stands where its entry lies in the whole list, the ranks run on without a gap,
    /// and the rows cover the view from its top to its bottom.
    void ExpectRowsInPlace() {
        const auto rows = Shown();
        ASSERT_FALSE(rows.empty());
        const float pitch = Pitch();
        ASSERT_GT(pitch, 0.f);
        const float contentTop = Top(Content());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            // Ranks are counted on from the first shown row, so a skipped, repeated or misordered
            // entry fails here.
            const int rank = rows[0]->_rank + static_cast<int>(i);
            EXPECT_EQ(rows[i]->_rank, rank);
            EXPECT_EQ(rows[i]->_rankNo->text(), std::to_string(rank));
            // Rank 1 lies at the content's top and rank 500 lies 499 pitches below it, whatever
            // the scroll position.
            EXPECT_NEAR(contentTop - Top(*rows[i]->GetComponent<engine::RectTransform>()),
                        static_cast<float>(rank - 1) * pitch, 0.5f);
            // The player's own row is gold. Otherwise odd ranks take the first background colour
            // and even ranks the second.
            const engine::Color expected = rank == kOwnRank ? game::ui::colour::kGold
                                           : rank % 2 != 0  ? rows[i]->_backColor[0]
                                                            : rows[i]->_backColor[1];
            EXPECT_EQ(rows[i]->_backGround->color(), expected);
        }
        EXPECT_GE(Top(*rows.front()->GetComponent<engine::RectTransform>()), Top(View()) - 0.5f);
        // Once the last entry is shown, no further row exists to fill the view, so the lower edge
        // is checked only before that.
        if (rows.back()->_rank < kEntries) {
            EXPECT_LE(Bottom(*rows.back()->GetComponent<engine::RectTransform>()),
                      Bottom(View()) + 0.5f);
        }
    }

    engine::testing::Harness h;
    LeaderboardPage page{h};
};

TEST_F(LeaderboardScreenTest, ALongRankingGetsOnlyTheRowsInViewOverTheWholeListsHeight) {
    OpenWith(kEntries, kOwnRank);
    const auto rows = Shown();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_LT(rows.size(), 20u);
    EXPECT_EQ(rows.front()->_rank, 1);
    const float pitch = Pitch();
    // The height is 1000 rows of 120 with 999 gaps between them. With a pitch of 130, for example,
    // that is 130000 - 10 = 129990.
    EXPECT_NEAR(Content().rect().height, pitch * kEntries - (pitch - 120.f), 1.f);
    ExpectRowsInPlace();
    EXPECT_FALSE(page.board->_emptyState->activeSelf());
}

TEST_F(LeaderboardScreenTest, ScrollingRebindsTheSameRowsAtEveryPosition) {
    OpenWith(kEntries, kOwnRank);
    // The row objects and the size of the page's row list are noted at the top, to compare once
    // the scrolling is back there.
    const auto objects = RowObjects();
    const size_t built = page.board->_listofLeaderboard.size();
    // Down the whole list by finger, a little more than a row per frame, then back by jumps.
    engine::EventSystem& events = engine::EventSystem::Current();
    const engine::Rect view = View().ScreenRect();
    glm::vec2 finger{view.x + view.width / 2.f, view.y + 40.f};
    events.PointerDown(7, finger);
    bool sawOwnRow = false;
    // At about a row per frame the end comes after roughly 1000 frames, so the limit of 2000 only
    // stops a list that has got stuck.
    for (int frame = 0; Shown().back()->_rank < kEntries; ++frame) {
        ASSERT_LT(frame, 2000) << "the list never reached its end";
        finger.y += 150.f;
        events.PointerMove(7, finger);
        h.Step(1);
        // Each frame's drag ends here and a new one starts at the same low point, so the drags add
        // up while the finger stays near the view.
        events.PointerUp(7, finger);
        events.PointerDown(7, {finger.x, view.y + 40.f});
        finger.y = view.y + 40.f;
        // A fatal failure inside the helper only leaves the helper, so this wrapper is needed to
        // end the test at the first bad position.
        ASSERT_NO_FATAL_FAILURE(ExpectRowsInPlace()) << "at rank " << Shown().front()->_rank;
        for (Item_leaderboard* row : Shown()) sawOwnRow = sawOwnRow || row->_rank == kOwnRank;
    }
    events.PointerUp(7, finger);
    // Without this, the scroll could pass without the gold background ever having been checked.
    EXPECT_TRUE(sawOwnRow);
    for (float position : {0.73f, 0.5f, 0.02f, 1.f}) {
        SCOPED_TRACE("position " + std::to_string(position));
        // 1 is the top of the list and 0 the bottom. The rows must be right at once after the
        // jump, and still right after a frame. The final 1 returns to the top for the comparisons
        // below.
        page.scroll().SetVerticalNormalizedPosition(position);
        ExpectRowsInPlace();
        h.Step(1);
        ExpectRowsInPlace();
    }
    EXPECT_EQ(Shown().front()->_rank, 1);
    EXPECT_EQ(RowObjects(), objects);
    EXPECT_EQ(page.board->_listofLeaderboard.size(), built);
}

TEST_F(LeaderboardScreenTest, APushOfAShortRankingKeepsRowsAndFitsTheListToIt) {
    OpenWith(kEntries, kOwnRank);
    page.scroll().SetVerticalNormalizedPosition(0.5f);
    const auto before = RowObjects();
    nlohmann::json push = LeaderboardPage::Reply(3, 2);
    // Reply(3, 2) lists ranks 2, 1, 2, 3, with the player's own entry in front. Removing that one
    // leaves 1, 2, 3.
    push["leader_board_list"].erase(0);  // a push carries the ranking alone
    page.server.Last().Push("leaderboardupdate", push);
    h.Step(1);
    const auto rows = Shown();
    ASSERT_EQ(rows.size(), 3u);
    // The rows were showing entries from mid-list, and the three that remain must be among those
    // same objects.
    for (Item_leaderboard* row : rows) EXPECT_TRUE(before.count(&row->gameObject()));
    EXPECT_EQ(rows[0]->_rank, 1);
    EXPECT_EQ(rows[1]->_backGround->color(), game::ui::colour::kGold);
    // Three rows of 120 and two gaps: the old height for 1000 entries must not remain.
    EXPECT_NEAR(Content().rect().height, Pitch() * 3 - (Pitch() - 120.f), 1.f);
}

TEST_F(LeaderboardScreenTest, OpenedAgainAfterScrollingItStartsAtTheTop) {
    OpenWith(kEntries, kOwnRank);
    // The page is left at the very bottom, so a scroll position kept from the first opening would
    // show up in the second.
    page.scroll().SetVerticalNormalizedPosition(0.f);
    h.Step(1);
    ASSERT_EQ(Shown().back()->_rank, kEntries);
    page.Close();
    h.Step(1);
    // Closing clears the rows away, so the second opening has to build its list anew.
    EXPECT_EQ(page.board->_leaderboardTransform->childCount(), 0);
    OpenWith(12, 3);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front()->_rank, 1);
    EXPECT_NEAR(Top(*Shown().front()->GetComponent<engine::RectTransform>()), Top(View()), 0.5f);
}

}  // namespace
