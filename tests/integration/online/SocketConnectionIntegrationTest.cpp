// The socket connection against the development back end: the handshake identity, drops,
// refusals, the rebuild timeline across a server that stops and restarts, and pushed updates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "integration/DevServerTest.h"
#include "integration/online/OnlineIntegrationSupport.h"
#include "online/UserScoreSaveEmit.h"

namespace {

using nlohmann::json;
using online_integration::OnlineApp;

// Counts from the server's own log, not from the client's flags. A connection that has since
// dropped still counts, so one connect and one rebuild give 2, while refused attempts add nothing.
int ConnectsAccepted(integration::DevServer& server) {
    int n = 0;
    for (const auto& e : online_integration::ServerLog(server, "?kind=connect")) {
        if (e.value("accepted", false)) ++n;
    }
    return n;
}

// Each test begins signed in over REST but with no socket yet, so it can change how the server
// behaves before the first connection attempt.
class SocketConnectionTest : public integration::DevServerTest {
protected:
    void SetUp() override {
        integration::DevServerTest::SetUp();
        // A fatal assertion in the base SetUp ends only that function. Without this check the code
        // below would go on to use a server that did not start.
        if (HasFatalFailure()) return;
        app = std::make_unique<OnlineApp>(Server().BaseUrl());
        ASSERT_TRUE(app->SignIn());
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<OnlineApp> app;
};

TEST_F(SocketConnectionTest, ConnectsWithTheIdentityOfTheSignIn) {
    ASSERT_TRUE(app->Connect());
    const auto log = online_integration::ServerLog(Server(), "?kind=connect");
    // The size is asserted before log[0] is read, and it also shows that one Connect makes one
    // attempt.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0]["accepted"].get<bool>());
    EXPECT_EQ(log[0]["userId"], app->rest->GetUserIDString());
    EXPECT_FALSE(app->sockets->Socket_ID.empty());
    // Neither the token nor the parts of the handshake URL that carry the identity may reach the
    // client's log.
    EXPECT_TRUE(app->LogLacks(app->rest->GetAccessToken()));
    EXPECT_TRUE(app->LogLacks("socket.io/?"));
    EXPECT_TRUE(app->LogLacks("iUserId="));
}

TEST_F(SocketConnectionTest, ServerSideDisconnectionIsRebuiltAtOnce) {
    ASSERT_TRUE(app->Connect());
    ASSERT_EQ(Server().Control("POST", "/disconnect-all").status, 200);
    // The server's 200 only confirms the command. The client notices the drop while its own frames
    // are stepped.
    ASSERT_TRUE(app->StepUntil([&] { return !app->sockets->isConnected; }));
    // Read before any further frame, so the 1 is the pass made as soon as the drop was noticed.
    EXPECT_EQ(app->sockets->Internetcheck_count, 1);
    ASSERT_TRUE(
        app->StepUntil([&] { return app->sockets->isConnected; }, std::chrono::seconds(10), 0.001))
        << "the first pass rebuilt the connection before the 5 s wait";
    EXPECT_EQ(app->sockets->Internetcheck_count, 0) << "a successful connection resets the count";
    EXPECT_EQ(ConnectsAccepted(Server()), 2);
}

TEST_F(SocketConnectionTest, DroppingTheSocketForANewSignInStartsNoRebuild) {
    ASSERT_TRUE(app->Connect());
    // The flag is cleared before the socket is dropped, which marks the close as deliberate. The
    // test relies on this order to get no rebuild.
    app->sockets->isConnected = false;
    app->sockets->DisconnectSocket();
    // Rebuild passes come at 0, 5 and 10 s, so 12 s would reveal any of them as a second accepted
    // connection.
    app->StepFor(12.0, 0.1);
    EXPECT_EQ(ConnectsAccepted(Server()), 1);
    EXPECT_FALSE(app->sockets->RebuildCheckRunning());
    ASSERT_TRUE(app->SignIn());
    ASSERT_TRUE(app->Connect()) << "the next SetupSocket builds a new connection";
    EXPECT_EQ(ConnectsAccepted(Server()), 2);
}

TEST_F(SocketConnectionTest, RefusedConnectionStartsTheRebuildCheck) {
    // The refusal has to be in force before SetupSocket, or the first attempt would succeed and no
    // check would start.
    ASSERT_EQ(Server().Control("POST", "/refuse", {{"on", true}}).status, 200);
    app->sockets->SetupSocket();
    ASSERT_TRUE(app->StepUntil([&] { return app->sockets->RebuildCheckRunning(); },
                               std::chrono::seconds(10), 0.001));
    // The log joins the fixed text and the reason without a space, and the match depends on that
    // exact form.
    EXPECT_TRUE(app->h.log().Contains("OnConnect error calledconnection refused"));
    // Lifted only once the check is running, so the connection that follows comes from a rebuild
    // pass and not from the first attempt.
    ASSERT_EQ(Server().Control("POST", "/refuse", {{"on", false}}).status, 200);
    ASSERT_TRUE(
        app->StepUntil([&] { return app->sockets->isConnected; }, std::chrono::seconds(15), 0.1))
        << "a later pass rebuilt the connection";
    EXPECT_EQ(app->sockets->Internetcheck_count, 0);
}

// The first push fills the held list. A later one is broadcast to listeners but leaves the held
// rows as they are.
TEST_F(SocketConnectionTest, PushedLeaderboardFillsTheEmptyHeldListOnce) {
    ASSERT_TRUE(app->Connect());
    std::vector<std::vector<int>> published;
    // Only the address matters: it is the key under which the listener is registered and later
    // removed.
    const int owner = 0;
    engine::EventBroadcaster::AddListener(game::EventVariables::onLeaderboardListUpdate, &owner,
                                          [&](const std::vector<game::LeaderboardInfo>& rows) {
                                              std::vector<int> ranks;
                                              for (const auto& r : rows) ranks.push_back(r.rank);
                                              published.push_back(ranks);
                                          });
    auto push = [&](const std::vector<std::pair<int, const char*>>& rows) {
        json list = json::array();
        for (const auto& [rank, name] : rows) {
            // The name doubles as sUid and the score is the same in each row, so rank and name are
            // what tell rows apart.
            list.push_back({{"rank", rank}, {"sName", name}, {"nHighScore", 10}, {"sUid", name}});
        }
        return Server()
            .Control(
                "POST", "/push",
                {{"event", "leaderboardupdate"},
                 {"payload", {{"success", 1}, {"leader_board_list", list}, {"errormessage", ""}}}})
            .status;
    };
    ASSERT_EQ(push({{1, "a"}, {2, "b"}, {3, "c"}}), 200);
    // Waiting here makes sure the first push has been handled before the second is sent.
    ASSERT_TRUE(app->StepUntil([&] { return published.size() == 1; }));
    // Rank 1 returns under another name and rank 4 is new. Replacing the held list would give x, d
    // and merging would add d, so either would break the check for a, b, c.
    ASSERT_EQ(push({{1, "x"}, {4, "d"}}), 200);
    ASSERT_TRUE(app->StepUntil([&] { return published.size() == 2; }));
    // The listener refers to locals of this test and must be gone before they are.
    engine::EventBroadcaster::RemoveListeners(&owner);

    std::vector<std::string> held;
    for (const auto& r : app->holder->leaderboardlistUpdated) held.push_back(r.sName);
    EXPECT_EQ(held, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(published[1], (std::vector<int>{1, 4})) << "the later push is still published";
}

TEST_F(SocketConnectionTest, ScoreSavePushesTheRankingBeforeItsAcknowledgement) {
    ASSERT_TRUE(app->Connect());
    bool saved = false;
    size_t heldAtSave = 0;
    app->sockets->userScoreSaveEmit->Emit(
        4321,
        [&](const game::ScoreDetail&) {
            saved = true;
            // The size is taken inside the callback because only there does it show the order: 1
            // means the pushed ranking was already held when the acknowledgement arrived, 0 would
            // mean it came later.
            heldAtSave = app->holder->leaderboardlistUpdated.size();
        },
        nullptr);
    ASSERT_TRUE(app->StepUntil([&] { return saved; }));
    EXPECT_EQ(heldAtSave, 1u);
    ASSERT_FALSE(app->holder->leaderboardlistUpdated.empty());
    EXPECT_EQ(app->holder->leaderboardlistUpdated[0].nHighScore, 4321);
}

/// The rebuild timeline needs a server of its own, since it stops it.
class SocketRebuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<integration::DevServer>();
        ASSERT_TRUE(server->Running()) << server->StartError();
        // Kept because the client's base URL contains this port, so a restarted server must listen
        // on the same one.
        port = server->Port();
        app = std::make_unique<OnlineApp>(server->BaseUrl());
        ASSERT_TRUE(app->SignIn());
        ASSERT_TRUE(app->Connect());
    }
    void TearDown() override {
        // The client goes first, while its server still exists, in the reverse order of SetUp.
        app.reset();
        server.reset();
    }

    /// Starts the server again on the same port (it keeps no tokens across restarts).
    void Restart() {
        // The old object is destroyed first. Assignment alone would construct the new server while
        // the old one still existed and might hold the port.
        server.reset();
        server = std::make_unique<integration::DevServer>(
            std::vector<std::string>{"--port", std::to_string(port)});
        ASSERT_TRUE(server->Running()) << server->StartError();
        ASSERT_EQ(server->Port(), port);
    }

    /// Steps `seconds` of engine time in frames of 0.1 s and returns when, relative to `start`,
    /// the rebuild count went up.
    std::vector<double> RebuildTimes(double start, double seconds, bool stopWhenConnected) {
        std::vector<double> times;
        int last = app->sockets->Internetcheck_count;
        // A pass made before this call is entered as time 0, so a count that is already 1 yields a
        // first entry of 0.0.
        if (last > 0) times.push_back(0.0);
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses
        // none: 4.9 s gives 49 frames.
        const int frames = static_cast<int>(seconds / 0.1 + 0.5);
        for (int i = 0; i < frames; ++i) {
            app->StepFor(0.1, 0.1);
            const int now = app->sockets->Internetcheck_count;
            // Only a rise is recorded. When a connection resets the count to 0, that value just
            // becomes the new base for the next comparison.
            if (now > last) times.push_back(engine::Time::time - start);
            last = now;
            if (stopWhenConnected && app->sockets->isConnected) break;
        }
        return times;
    }

    std::unique_ptr<integration::DevServer> server;
    std::unique_ptr<OnlineApp> app;
    int port = 0;
};

TEST_F(SocketRebuildTest, StoppedAndRestartedServer) {
    // First outage: the server stops and comes back knowing nothing of the old token. The
    // refused socket makes the game sign in again over REST and connect with the new token,
    // before the rebuild check's second pass.
    const std::string oldToken = app->rest->GetAccessToken();
    server->Kill();
    ASSERT_TRUE(app->StepUntil([&] { return !app->sockets->isConnected; }, std::chrono::seconds(10),
                               0.001));
    // Taken in the frame that noticed the drop, which is also when the first pass ran, so times
    // are measured from that pass.
    const double firstOutage = engine::Time::time;
    EXPECT_EQ(app->sockets->Internetcheck_count, 1) << "the first pass ran at once";
    Restart();
    // 4.9 s ends just before the second pass is due at 5 s, so a single entry shows that no
    // further pass was made in that time.
    const auto first = RebuildTimes(firstOutage, 4.9, true);
    ASSERT_TRUE(app->StepUntil([&] { return app->sockets->isConnected; }))
        << "the connection came back with a new sign-in";
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0], 0.0, 1e-6);
    EXPECT_TRUE(app->h.log().Contains("the server refused the token; signing in again"));
    // The restarted server does not know the old token, so a changed token proves that a new
    // sign-in took place.
    EXPECT_NE(app->rest->GetAccessToken(), oldToken);
    EXPECT_EQ(app->sockets->Internetcheck_count, 0) << "the connection reset the count";

    // Second outage: the server stays away; three rebuild passes, at 0, 5 and 10 s (the
    // back-off that follows does not count as passes).
    server->Kill();
    ASSERT_TRUE(app->StepUntil([&] { return !app->sockets->isConnected; }, std::chrono::seconds(10),
                               0.001));
    const double secondOutage = engine::Time::time;
    // A steady 5 s rhythm would add passes at 15 and 20 s. Watching for 22 s therefore shows that
    // they stop after the third.
    const auto second = RebuildTimes(secondOutage, 22.0, false);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_NEAR(second[0], 0.0, 1e-6);
    // Times are read only at the end of 0.1 s frames, so a pass due at 5.0 s may be seen a frame
    // or two later.
    EXPECT_NEAR(second[1], 5.0, 0.25);
    EXPECT_NEAR(second[2], 10.0, 0.25);
    // The count stays at 3 because only a successful connection resets it.
    EXPECT_EQ(app->sockets->Internetcheck_count, 3);
    EXPECT_FALSE(app->sockets->isConnected);
    EXPECT_TRUE(app->h.log().Contains("No Internet check "));
}

}  // namespace
