// The leaderboard page against a scripted socket server: rows from the reply with the player's
// rows highlighted, pushed rankings rebuilding the rows while the page is open, bounded retries,
// replies that come too late, and the empty list.

#include "frontend/screens/Screen_Leaderboard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlayCount.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioManager.h"
#include "frontend/MenuSession.h"
#include "frontend/items/Item_leaderboard.h"

namespace game {
namespace {

using engine::RectTransform;
using nlohmann::json;

// Odd, even and own each use a different pure channel, so a wrongly coloured row cannot pass for
// another kind. Palettes list them in this order: index 0 for odd rows, 1 for even rows, 2 for the
// player's own. kTemplate is in no palette, so finding it on a row means that the screen set no
// colour there.
const engine::Color kOdd{1.f, 0.f, 0.f, 1.f};
const engine::Color kEven{0.f, 1.f, 0.f, 1.f};
const engine::Color kOwn{0.f, 0.f, 1.f, 1.f};
const engine::Color kTemplate{0.5f, 0.5f, 0.5f, 1.f};

// The palette is captured by value because the builder runs after this call has returned; a
// reference to the parameter would dangle by then.
engine::Prefab RowTemplate(std::vector<engine::Color> colours) {
    return {"Row", [colours](engine::GameObject& root) {
                root.AddComponent<RectTransform>();
                auto& item = root.AddComponent<Item_leaderboard>();
                const auto label = [&](const char* name) {
                    return engine::Ref<engine::Label>(
                        &RectTransform::Create(name, &root.transform())
                             .gameObject()
                             .AddComponent<engine::Label>());
                };
                item._rankNo = label("rank");
                item._userName = label("name");
                item._scoreNo = label("score");
                auto& image = RectTransform::Create("bg", &root.transform())
                                  .gameObject()
                                  .AddComponent<engine::Image>();
                // Painted before the screen gets hold of the row, so a row that is given no colour
                // still reads as kTemplate, which the two-colour case expects.
                image.SetColor(kTemplate);
                item._backGround = image;
                item._backColor = colours;
            }};
}

// One entry in the server's format. In a requested list the first entry is the player's own row
// and the rest are the ranking, so a ranked player appears twice: once in front and once at their
// place.
json Row(int rank, const std::string& name, int score, const std::string& uid) {
    return {{"rank", rank}, {"sName", name}, {"nHighScore", score}, {"sUid", uid}};
}

// Wraps the entries as a successful answer. Acknowledgements and "leaderboardupdate" pushes both
// carry this shape.
json Reply(const json& rows) {
    return {{"success", 1}, {"leader_board_list", rows}, {"errormessage", ""}};
}

class LeaderboardTest : public ::testing::Test, public menu_testing::MenuSession {
protected:
    // Each test calls this first, since board is null until the scene is built. Palette and uid
    // are parameters so that the colour cases can vary them.
    void Build(std::vector<engine::Color> colours = {kOdd, kEven, kOwn},
               const std::string& ownUid = "u-me") {
        h.BuildScene([&] {
            engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
            MakeManagers();

            RectTransform& canvas = RectTransform::Create("Canvas");
            canvas.gameObject().AddComponent<engine::Canvas>();
            RectTransform& menuRect = RectTransform::Create("Screen_MainMenu", canvas);
            menu = &menuRect.gameObject().AddComponent<Screen_MainMenu>();
            menu->mainMenuContent.reset(
                &RectTransform::Create("mainMenuContent", &menu->transform()).gameObject());
            manager->uiScreens.emplace_back(*menu);

            RectTransform& boardRect = RectTransform::Create("Screen_Leaderboard", canvas);
            board = &boardRect.gameObject().AddComponent<Screen_Leaderboard>();
            board->_objLeaderboard = RowTemplate(colours);
            board->_leaderboardTransform.reset(
                &RectTransform::Create("ranking", &board->transform()).transform());
            board->_selfScoreTransform.reset(
                &RectTransform::Create("self", &board->transform()).transform());
            // A child that belongs to the page and is no row. It takes index 0 of the container,
            // which is why Self() starts at 1 and why one child must remain after closing.
            RectTransform::Create("fixed", board->_selfScoreTransform.get());
            board->_btnClose.reset(&RectTransform::Create("close", &board->transform())
                                        .gameObject()
                                        .AddComponent<engine::Button>());
            board->_emptyState.reset(
                &RectTransform::Create("empty", &board->transform()).gameObject());
            manager->uiScreens.emplace_back(*board);
        });
        // Set before any list can arrive, because the rows are told apart as the player's or not
        // by comparing their sUid with this one.
        rest->restUserInfo.sUid = ownUid;
        SignInAndConnect(h);
        ASSERT_TRUE(sockets->isConnected);
    }

    void Open() { menu->OnClick_Leaderboard(); }

    /// The acknowledgement ids of the leaderboard requests sent so far.
    std::vector<uint64_t> Requests() {
        // The ids come in sending order, so ids[0] belongs to the first opening and ids[1] to the
        // second. Events sent without an acknowledgement id are skipped, as no reply could be
        // addressed to them.
        std::vector<uint64_t> ids;
        for (const auto& e : server.Last().Events())
            if (e.name == "reqLeaderBoard" && e.ackId) ids.push_back(*e.ackId);
        return ids;
    }

    /// The active rows of a container, from `from` on.
    std::vector<Item_leaderboard*> Rows(engine::Transform& parent, int from = 0) {
        std::vector<Item_leaderboard*> rows;
        for (int i = from; i < parent.childCount(); ++i) {
            engine::GameObject& child = parent.GetChild(i)->gameObject();
            // Inactive children do not count as shown rows. Tests that need rows to be gone, not
            // just hidden, look at childCount instead.
            if (!child.activeSelf()) continue;
            if (auto* item = child.GetComponent<Item_leaderboard>()) rows.push_back(item);
        }
        return rows;
    }
    std::vector<Item_leaderboard*> Ranking() { return Rows(*board->_leaderboardTransform); }
    // Starts at 1 to step over the fixed child that Build puts in front.
    std::vector<Item_leaderboard*> Self() { return Rows(*board->_selfScoreTransform, 1); }

    engine::testing::Harness h;
    Screen_Leaderboard* board = nullptr;
};

// One palette and list with the colours expected from them. self is the colour of the single own
// row, and ranking lists the colours from the top down, so it has one element fewer than rows.
struct ColourCase {
    const char* name;
    std::string ownUid;
    std::vector<engine::Color> colours;
    json rows;
    engine::Color self;
    std::vector<engine::Color> ranking;
};

class LeaderboardColourTest : public LeaderboardTest,
                              public ::testing::WithParamInterface<ColourCase> {};

// Colours go by position within the ranking, counted from 1 after the leading own entry. In the
// first case the four ranked rows give odd, even, own, even: the player's colour replaces the odd
// one at position 3 and the alternation carries on at 4. The guest case has an empty uid on both
// sides, which must not count as a match. With two colours there is no own colour to apply, so
// both of the player's rows stay grey.
const ColourCase kColourCases[] = {
    {"OwnRowAndOwnPlaceInTheRanking", "u-me", {kOdd, kEven, kOwn},
     json::array({Row(3, "Me", 50, "u-me"), Row(1, "A", 90, "u-a"), Row(2, "B", 70, "u-b"),
                  Row(3, "Me", 50, "u-me"), Row(4, "C", 10, "u-c")}),
     kOwn, {kOdd, kEven, kOwn, kEven}},
    {"OddAndEvenAlternate", "u-me", {kOdd, kEven, kOwn},
     json::array({Row(9, "Me", 1, "u-me"), Row(1, "A", 90, "u-a"), Row(2, "B", 70, "u-b"),
                  Row(3, "C", 50, "u-c"), Row(4, "D", 10, "u-d")}),
     kOwn, {kOdd, kEven, kOdd, kEven}},
    {"EmptyUidIsNeverThePlayer", "", {kOdd, kEven, kOwn},
     json::array({Row(5, "Guest", 1, ""), Row(1, "A", 90, ""), Row(2, "B", 70, "u-b")}),
     kEven, {kOdd, kEven}},
    {"TwoColoursLeaveThePlayersRowsAsTheTemplate", "u-me", {kOdd, kEven},
     json::array({Row(2, "Me", 70, "u-me"), Row(1, "A", 90, "u-a"), Row(2, "Me", 70, "u-me")}),
     kTemplate, {kOdd, kTemplate}},
};

TEST_P(LeaderboardColourTest, RowsAreColouredByPositionAndOwner) {
    const ColourCase& c = GetParam();
    Build(c.colours, c.ownUid);
    Open();
    // The opening has sent the request, so the newest event awaiting a reply is the leaderboard's.
    // The rows are read one frame after the answer.
    server.Last().AckLast(Reply(c.rows));
    h.Step(1);
    const auto self = Self();
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0]->_backGround->color(), c.self);
    const auto ranking = Ranking();
    ASSERT_EQ(ranking.size(), c.ranking.size());
    for (size_t i = 0; i < ranking.size(); ++i) {
        SCOPED_TRACE("ranking row " + std::to_string(i + 1));
        EXPECT_EQ(ranking[i]->_backGround->color(), c.ranking[i]);
    }
    // Each case ranks "A" first with 90 points, so these text checks hold whatever the palette or
    // uid.
    EXPECT_EQ(ranking[0]->_userName->text(), "A");
    EXPECT_EQ(ranking[0]->_scoreNo->text(), "90");
    EXPECT_EQ(ranking[0]->_rankNo->text(), "1");
    EXPECT_FALSE(board->_emptyState->activeSelf());
}

// GoogleTest builds the test names from these strings, so a case name must be unique and limited
// to letters and digits.
INSTANTIATE_TEST_SUITE_P(Leaderboard, LeaderboardColourTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, AReplyAfterClosingBuildsNoRows) {
    Build();
    Open();
    ASSERT_EQ(Requests().size(), 1u);
    board->OnCloseClick();
    EXPECT_TRUE(menu->mainMenuContent->activeSelf());
    // The request was already out when the page closed, so its reply still arrives. It must
    // neither build rows nor leave entries in the holder's list.
    server.Last().AckLast(Reply(json::array({Row(1, "Me", 5, "u-me"), Row(1, "Me", 5, "u-me")})));
    h.Step(1);
    EXPECT_TRUE(Ranking().empty());
    EXPECT_TRUE(Self().empty());
    EXPECT_TRUE(holder->leaderboardlist.empty());
}

TEST_F(LeaderboardTest, TheReplyToAnEarlierOpeningIsIgnoredAndTheLastBuildsOnce) {
    Build();
    Open();
    board->OnCloseClick();
    Open();
    const auto ids = Requests();
    ASSERT_EQ(ids.size(), 2u);
    // The page is open again at this point, so being open is not enough to accept a reply; it has
    // to belong to the current opening. The stale list even holds the player's uid, so that cannot
    // be the reason for ignoring it.
    server.Last().Ack(ids[0], Reply(json::array({Row(7, "Old", 1, "u-me"), Row(1, "Old", 1, "x")})));
    h.Step(1);
    EXPECT_TRUE(Ranking().empty());
    server.Last().Ack(ids[1], Reply(json::array({Row(2, "Me", 5, "u-me"), Row(1, "A", 9, "a"),
                                                 Row(2, "Me", 5, "u-me")})));
    h.Step(1);
    // Three entries make one own row and two ranked ones. Building twice would give four ranked
    // rows.
    ASSERT_EQ(Ranking().size(), 2u);
    EXPECT_EQ(Ranking()[0]->_userName->text(), "A");
    EXPECT_EQ(Self().size(), 1u);
}

TEST_F(LeaderboardTest, AFailedRequestIsRetriedAfterADelayABoundedNumberOfTimes) {
    Build();
    // The limit counts the first request too: 3 means one request and two retries.
    board->maxAttempts = 3;
    board->retryDelay = 0.5f;
    Open();
    const json failed = {{"success", 0}, {"leader_board_list", json::array()},
                         {"errormessage", "busy"}};
    // Each round answers the newest request with a failure, checks one frame later that nothing
    // new was sent, then runs 0.7 s, past the 0.5 s delay. After rounds 1 and 2 that brings the
    // next request; after round 3 the count must stay at 3.
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_EQ(Requests().size(), attempt);
        server.Last().AckLast(failed);
        h.Step(1);
        EXPECT_EQ(Requests().size(), attempt);  // not at once
        h.RunFor(0.7);
    }
    EXPECT_EQ(Requests().size(), 3u);
    EXPECT_TRUE(board->_emptyState->activeSelf());
    EXPECT_TRUE(h.log().Contains("could not be fetched after 3 requests"));
}

TEST_F(LeaderboardTest, ClosingCancelsAPendingRetry) {
    Build();
    board->retryDelay = 0.5f;
    Open();
    server.Last().AckLast({{"success", 0}, {"errormessage", "busy"}});
    h.Step(1);
    board->OnCloseClick();
    // Twice the retry delay, so a retry that had survived the closing would have been sent by now.
    h.RunFor(1.0);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(LeaderboardTest, AnEmptyListShowsTheEmptyState) {
    Build();
    Open();
    server.Last().AckLast(Reply(json::array()));
    h.Step(1);
    EXPECT_TRUE(board->_emptyState->activeSelf());
    EXPECT_TRUE(Ranking().empty());
    EXPECT_TRUE(Self().empty());
}

TEST_F(LeaderboardTest, OnlyTheOwnEntryShowsTheOwnRowOverTheEmptyState) {
    Build();
    Open();
    // The only entry is taken as the own row, which leaves the ranking empty. The empty state
    // follows the ranking, not the length of the list.
    server.Last().AckLast(Reply(json::array({Row(1, "Me", 0, "u-me")})));
    h.Step(1);
    EXPECT_TRUE(board->_emptyState->activeSelf());
    EXPECT_TRUE(Ranking().empty());
    ASSERT_EQ(Self().size(), 1u);
    EXPECT_EQ(Self()[0]->_userName->text(), "Me");
    EXPECT_EQ(Self()[0]->_backGround->color(), kOwn);

    // A later push with a ranking takes the empty state away again.
    server.Last().Push("leaderboardupdate", Reply(json::array({Row(1, "A", 90, "u-a")})));
    // A pushed list has no leading own entry, so its single row goes to the ranking. The player is
    // not in it, and the own row from the first reply is still expected.
    h.Step(1);
    EXPECT_FALSE(board->_emptyState->activeSelf());
    ASSERT_EQ(Ranking().size(), 1u);
    EXPECT_EQ(Self().size(), 1u);
}

TEST_F(LeaderboardTest, APushWhileOpenRebuildsTheRowsAndClosingEmptiesTheLists) {
    Build();
    Open();
    server.Last().AckLast(Reply(json::array({Row(2, "Me", 50, "u-me"), Row(1, "A", 90, "u-a"),
                                             Row(2, "Me", 50, "u-me")})));
    h.Step(1);
    ASSERT_EQ(Ranking().size(), 2u);
    // The three pushed entries all become ranked rows, whereas the three of the reply above gave
    // two. The own row now comes from the entry with the player's uid, hence score 120 and rank 1.
    server.Last().Push("leaderboardupdate",
                       Reply(json::array({Row(1, "Me", 120, "u-me"), Row(2, "A", 90, "u-a"),
                                          Row(3, "B", 40, "u-b")})));
    h.Step(1);
    const auto ranking = Ranking();
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0]->_userName->text(), "Me");
    EXPECT_EQ(ranking[0]->_backGround->color(), kOwn);
    EXPECT_EQ(ranking[2]->_userName->text(), "B");
    ASSERT_EQ(Self().size(), 1u);
    EXPECT_EQ(Self()[0]->_scoreNo->text(), "120");
    EXPECT_EQ(Self()[0]->_rankNo->text(), "1");

    board->OnCloseClick();
    h.Step(1);
    EXPECT_TRUE(holder->leaderboardlist.empty());
    EXPECT_TRUE(holder->leaderboardlistUpdated.empty());
    // Counts children of any kind, active or not, so rows that were merely hidden would fail here.
    EXPECT_EQ(board->_selfScoreTransform->childCount(), 1);  // the fixed child stays
    EXPECT_EQ(board->_leaderboardTransform->childCount(), 0);
}

TEST_F(LeaderboardTest, OpeningTwiceGivesOneCloseHandlerAndOneButtonSound) {
    Build();
    Open();
    board->OnCloseClick();
    Open();
    // A second opening that added its handler again would make this 2, and one press would then
    // close and sound twice.
    EXPECT_EQ(board->_btnClose->onClick.listenerCount(), 1);
    // Drops the sounds of the openings so that only the press below is counted.
    engine::AudioSystem::Current().ClearHistory();
    board->_btnClose->onClick.Invoke();
    EXPECT_EQ(audio_testing::Clicks(), 1u);
    EXPECT_FALSE(board->IsScreenEnabled());
}

}  // namespace
}  // namespace game
