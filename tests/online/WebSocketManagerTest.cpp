// The socket manager over a scripted transport: connection options, the connected flag, and the
// rebuild check's timeline in engine time.

#include "online/WebSocketManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/RecordingDeviceServices.h"
#include "engine/headless/Harness.h"
#include "online/FakeSocketServer.h"
#include "online/OnLeaderBoardUpdate.h"
#include "online/OnlineTestSupport.h"
#include "online/OrvanEmailSubmit.h"
#include "online/RestAPIManager.h"

namespace {

using game::RestAPIManager;
using game::WebSocketManager;

// Drives a socket manager in a headless scene against a scripted server, so the tests decide when
// a connection opens, drops or is refused. The fixture signs in through the REST component first,
// because the manager takes its identity from there. Tests then call SetupSocket, script the
// server's last connection and move engine time on in frames. What happened is read from the
// number of connections the server has seen, the manager's flags and the log. A drop or refusal is
// handled inside the scripted call itself, so settings that affect it must be in place before that
// call.
class WebSocketManagerTest : public ::testing::Test {
protected:
    // The transport factory is replaced while the scene is being built, before a test can call
    // SetupSocket, so connections land in the scripted server. The sign-in comes after the scene
    // because it needs the REST component, and one frame then runs before the test body starts.
    void SetUp() override {
        h.BuildScene([this] {
            auto& module = engine::GameObject::Create("RestAPIModule");
            rest = &module.AddComponent<RestAPIManager>();
            manager =
                &engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
            manager->transportFactory = server.Factory();
        });
        online_testing::SignIn(*rest);
        h.Step(1);
    }

    /// Runs frames of `step` seconds for `seconds` of engine time.
    void Advance(double seconds, double step = 0.1) {
        // Adding 0.5 rounds to the nearest frame, since the cast only cuts off. 5.2 s at 0.1 s may
        // divide to just under 52, and still gives 52 frames.
        const int frames = static_cast<int>(seconds / step + 0.5);
        h.Step(frames, step);
    }
    // Changes the network state that the recording device services report from now on. The rebuild
    // check looks at it on each pass, so call this before a drop, whose first pass runs at once.
    void SetReachable(bool reachable) {
        engine::RecordingDeviceServices::Current().reachability =
            reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    }
    // Counts entries whose whole message equals the text, over the log of the test so far. Entries
    // from before an outage are therefore included in the number.
    size_t LogCount(const std::string& text) {
        size_t n = 0;
        for (const auto& e : h.log().Entries()) n += e.message == text ? 1 : 0;
        return n;
    }

    // Members are built in this order and destroyed in reverse, so the back-end address is in
    // place before the harness starts and goes only after it.
    online_testing::BackEndAddress backEnd;
    engine::testing::Harness h;
    online_testing::FakeSocketServer server;
    // Both pointers refer to components created in the harness's scene. The fixture does not own
    // them, and they are null until SetUp has built the scene.
    RestAPIManager* rest = nullptr;
    WebSocketManager* manager = nullptr;
};

// Covers the two stages of connecting: SetupSocket opens the transport with its address and
// options, and the connected flag and the socket's identifier are set only once the server
// accepts.
TEST_F(WebSocketManagerTest, SetupSocketConnectsWithTheSignInIdentity) {
    manager->SetupSocket();
    ASSERT_EQ(server.connections.size(), 1u);
    const engine::net::Url& url = server.Last().url;
    EXPECT_EQ(url.path, "/socket.io/");
    EXPECT_EQ(url.query, "EIO=4&transport=websocket&iUserId=user-1&sAuthToken=token-abcdef");
    ASSERT_TRUE(manager->socketOptions);
    EXPECT_EQ(manager->socketOptions->transports, std::vector<std::string>{"websocket"});
    EXPECT_TRUE(manager->socketOptions->reconnection);
    EXPECT_EQ(manager->socketOptions->reconnectionAttempts, 10);
    // The first delay and the largest delay are equal, so the client's own retries stay evenly
    // spaced instead of growing apart.
    EXPECT_EQ(manager->socketOptions->reconnectionDelay.count(), 1000);
    EXPECT_EQ(manager->socketOptions->reconnectionDelayMax.count(), 1000);
    EXPECT_EQ(manager->socketOptions->timeout.count(), 10000);
    EXPECT_FALSE(manager->isConnected);

    server.Last().Connect("sid-42");
    EXPECT_TRUE(manager->isConnected);
    EXPECT_EQ(manager->Socket_ID, "sid-42");
    EXPECT_TRUE(h.log().Contains("<color=yellow> Connected... </color>"));
    // The token travels in the address, so the log is searched from its beginning, sign-in and
    // connection included, to prove that it was never written there.
    for (const auto& e : h.log().Entries()) {
        EXPECT_EQ(e.message.find("token-abcdef"), std::string::npos) << e.message;
    }
}

// The connected flag is the guard here: with it set, a second call must leave the open connection
// alone, so the server still counts one.
TEST_F(WebSocketManagerTest, SetupSocketWhileConnectedOnlyLogs) {
    manager->SetupSocket();
    server.Last().Connect();
    manager->SetupSocket();
    EXPECT_EQ(server.connections.size(), 1u);
    EXPECT_TRUE(h.log().Contains("Setup SocketTrue"));
}

TEST_F(WebSocketManagerTest, NoSocketBeforeTheFirstSignIn) {
    // Undoes the sign-in made by SetUp. Without an identity there is nothing to put in the
    // address, so the manager logs an error and creates no client at all.
    rest->restLoginInfo.reset();
    manager->SetupSocket();
    EXPECT_TRUE(server.connections.empty());
    EXPECT_EQ(manager->socket(), nullptr);
    EXPECT_TRUE(h.log().Contains("no REST sign-in", engine::log::Level::Error));
}

// The request objects exist and point back to the manager after SetUp alone, without a call to
// SetupSocket.
TEST_F(WebSocketManagerTest, RequestObjectsKnowTheirManager) {
    EXPECT_EQ(manager->emailsubmitEmit->webSocketManager.get(), manager);
    EXPECT_EQ(manager->onLeaderboardUpdated->webSocketManager.get(), manager);
}

TEST_F(WebSocketManagerTest, DisconnectSocketStartsNoRebuild) {
    manager->SetupSocket();
    server.Last().Connect();
    // The flag is cleared by hand before the disconnection, and the call must then not be taken
    // for an outage.
    manager->isConnected = false;
    manager->DisconnectSocket();
    // Twelve seconds is longer than two of the 5 s waits, so a rebuild check started by mistake
    // would have opened further connections by now.
    Advance(12);
    EXPECT_EQ(server.connections.size(), 1u);
    EXPECT_FALSE(manager->RebuildCheckRunning());
    EXPECT_NE(manager->socket(), nullptr) << "the client is kept until the next connection";
}

TEST_F(WebSocketManagerTest, LostConnectionRebuildsThreeTimesThenKeepsTryingWithABackOff) {
    manager->SetupSocket();
    server.Last().Connect();
    // The start is taken before the drop because the first rebuild happens inside Drop, and so has
    // to be measured as 0.0.
    const double start = engine::Time::time;
    std::vector<double> rebuilds;
    // Holds the count before the drop, which is 1. The loop then finds 2 on its first turn and
    // records the immediate rebuild.
    size_t seen = server.connections.size();
    server.Last().Drop();
    EXPECT_FALSE(manager->isConnected);
    // The count is compared before the frame is stepped, so the rebuild made inside Drop is
    // recorded before time moves. The 115 s reach past the rebuild at 110 s but stop short of the
    // next one, due at 140 s.
    for (int frame = 0; frame < 1150; ++frame) {  // 115 s of 0.1 s frames
        if (server.connections.size() != seen) {
            seen = server.connections.size();
            rebuilds.push_back(engine::Time::time - start);
        }
        h.Step(1, 0.1);
    }
    // Three rebuild passes 5 s apart; from 15 s on the waits of the back-off, 5, 10, 20, 30 and
    // then 30 s again for as long as it takes.
    const std::vector<double> expected = {0.0, 5.0, 10.0, 20.0, 30.0, 50.0, 80.0, 110.0};
    // This must stop the test on a mismatch, because the loop below indexes the recorded times by
    // the length of the expected list.
    ASSERT_EQ(rebuilds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // A wait can only end on a frame boundary, so times may be late by a frame of 0.1 s or so.
        // The margin allows for that and is still far below the shortest gap of 5 s.
        EXPECT_NEAR(rebuilds[i], expected[i], 0.25) << "rebuild " << i;
    }
    // The count stops at the three quick passes; the five rebuilds of the back-off do not raise
    // it.
    EXPECT_EQ(manager->Internetcheck_count, 3);
    EXPECT_TRUE(manager->RebuildCheckRunning());
    EXPECT_TRUE(server.connections[1]->closed) << "each rebuild closes the client before it";
    EXPECT_TRUE(server.connections[2]->closed);
    EXPECT_FALSE(server.connections.back()->closed);
    EXPECT_EQ(manager->connectionState(), game::ConnectionState::Offline);
    EXPECT_EQ(LogCount("WebSocketManager: reconnecting"), 1u) << "each state change once";
    EXPECT_EQ(LogCount("WebSocketManager: offline"), 1u);

    server.Last().Connect();
    EXPECT_EQ(manager->connectionState(), game::ConnectionState::Connected);
    // Two entries, because the connection made before the outage logged the first one.
    EXPECT_EQ(LogCount("WebSocketManager: connected"), 2u);
    const size_t afterConnect = server.connections.size();
    // Forty seconds exceeds the longest back-off wait of 30 s, so a back-off still running would
    // have opened another connection.
    Advance(40);
    EXPECT_EQ(server.connections.size(), afterConnect) << "a connection ends the back-off";
}

TEST_F(WebSocketManagerTest, SuccessfulConnectionResetsTheCount) {
    manager->SetupSocket();
    server.Last().Connect();
    server.Last().Drop();  // rebuild 1 at once
    // The second pass is due at 5.0 s. The extra 0.2 s gives it a few frames without coming near
    // the third at 10 s.
    Advance(5.2);          // rebuild 2
    ASSERT_EQ(manager->Internetcheck_count, 2);
    server.Last().Connect();
    // The count is cleared as soon as the server accepts, while the check is still waiting. The
    // check itself ends only at its next pass, which the 6 s below are long enough to reach.
    EXPECT_EQ(manager->Internetcheck_count, 0);
    Advance(6);
    EXPECT_FALSE(manager->RebuildCheckRunning()) << "the next pass sees the connection and ends";

    const size_t before = server.connections.size();
    server.Last().Drop();
    // Passes run at 0, 5 and 10 s after the new drop, so 11 s covers exactly three. Had the old
    // count of 2 been kept, fewer rebuilds would follow.
    Advance(11);
    EXPECT_EQ(server.connections.size(), before + 3) << "a new outage gets three rebuilds again";
}

TEST_F(WebSocketManagerTest, WithoutNetworkPassesCountButBuildNothing) {
    manager->SetupSocket();
    server.Last().Connect();
    // The network goes away before the drop, since the first pass runs inside Drop and must
    // already find it missing.
    SetReachable(false);
    server.Last().Drop();
    Advance(16);
    EXPECT_EQ(server.connections.size(), 1u);
    EXPECT_EQ(manager->Internetcheck_count, 3);
    EXPECT_EQ(LogCount("you are not connected to the internet"), 3u);
    SetReachable(true);
    // The passes at 0, 5 and 10 s were used up without network, and the back-off's first wait runs
    // from 15 to 20 s. This brings the time to 19 s, just before it ends, and the next step brings
    // it to 21 s, just after.
    Advance(3);
    EXPECT_EQ(server.connections.size(), 1u) << "the passes without network counted";
    Advance(2);
    EXPECT_EQ(server.connections.size(), 2u) << "the back-off goes on once they are used up";
}

TEST_F(WebSocketManagerTest, PausedGameDoesNotRunTheRebuildWait) {
    manager->SetupSocket();
    server.Last().Connect();
    server.Last().Drop();
    ASSERT_EQ(server.connections.size(), 2u);
    // A time scale of zero stops engine time, so these 20 s of frames do not count towards the 5 s
    // wait. Once the scale is back at 1 the wait has to run its course before the third connection
    // appears.
    engine::Time::timeScale = 0.f;
    Advance(20);
    EXPECT_EQ(server.connections.size(), 2u);
    engine::Time::timeScale = 1.f;
    Advance(5.2);
    EXPECT_EQ(server.connections.size(), 3u);
}

// With the duplicate alert set, a drop changes nothing: the connected flag stays true although the
// transport is gone, and no check begins.
TEST_F(WebSocketManagerTest, DuplicateAlertIgnoresTheDisconnection) {
    manager->SetupSocket();
    server.Last().Connect();
    manager->duplicate_alert = true;
    server.Last().Drop();
    EXPECT_TRUE(manager->isConnected);
    EXPECT_FALSE(manager->RebuildCheckRunning());
    EXPECT_EQ(server.connections.size(), 1u);
}

// A refusal ends the attempt without waiting for the client's own retries. The first one starts
// the check, which rebuilds at once; the second finds the check running, so the next connection
// comes only when its 5 s wait is over.
TEST_F(WebSocketManagerTest, RefusedConnectionIsFinalAndStartsTheRebuildCheck) {
    manager->SetupSocket();
    server.Last().Refuse("unauthorized");
    EXPECT_FALSE(manager->isConnected);
    EXPECT_TRUE(h.log().Contains("OnConnect error calledunauthorized"));
    ASSERT_EQ(server.connections.size(), 2u) << "the check's first pass rebuilt at once";
    EXPECT_EQ(manager->Internetcheck_count, 1);
    server.Last().Refuse("unauthorized");
    EXPECT_EQ(server.connections.size(), 2u)
        << "a final failure joins the running check instead of rebuilding at once";
    Advance(5.2);
    EXPECT_EQ(server.connections.size(), 3u);
}

// With two reconnection attempts, three failures are needed: the first connection and both
// retries. The first two leave the check idle and the third starts it.
TEST_F(WebSocketManagerTest, FailuresTheClientRetriesAreNotFinal) {
    manager->reconnectionAttempts = 2;
    manager->SetupSocket();
    manager->OnConnectionError("timeout");
    manager->OnConnectionError("websocket error");
    EXPECT_FALSE(manager->RebuildCheckRunning()) << "the client still has attempts left";
    manager->OnConnectionError("timeout");
    EXPECT_TRUE(manager->RebuildCheckRunning()) << "the last attempt failed too";
}

// Retrying by hand on a live connection swaps one client for another. Closing the old one raises a
// disconnection of its own, which must not start the rebuild check.
TEST_F(WebSocketManagerTest, RetryClosesTheOldClientBeforeForgettingIt) {
    manager->SetupSocket();
    server.Last().Connect();
    manager->OnRetry();
    ASSERT_EQ(server.connections.size(), 2u);
    EXPECT_TRUE(server.connections[0]->closed);
    EXPECT_FALSE(manager->RebuildCheckRunning())
        << "the old client's own disconnection is not a new outage";
}

TEST_F(WebSocketManagerTest, RebuildUsesTheLatestSignIn) {
    manager->SetupSocket();
    server.Last().Connect();
    // The sign-in is changed in place while the old connection is open. The rebuild must read it
    // again when it makes the address, or it would reconnect with the first user's token.
    rest->restLoginInfo->iUserId = "user-2";
    rest->restLoginInfo->sAuthToken = "token-second";
    server.Last().Drop();
    ASSERT_EQ(server.connections.size(), 2u);
    EXPECT_EQ(server.Last().url.query,
              "EIO=4&transport=websocket&iUserId=user-2&sAuthToken=token-second");
}

TEST_F(WebSocketManagerTest, PushedLeaderboardReachesTheHandler) {
    manager->SetupSocket();
    server.Last().Connect();
    // The push carries an empty list and no error message. The handler's log line shows that the
    // event went from the transport through the client to its handler.
    server.Last().Push("leaderboardupdate",
                       {{"success", 1}, {"leader_board_list", nlohmann::json::array()}});
    EXPECT_TRUE(h.log().Contains("Updated Leaderboard Messages BroadCast 0"));
}

TEST_F(WebSocketManagerTest, SecondManagerDestroysItself) {
    WebSocketManager* second = nullptr;
    // Builds another scene that brings its own manager. The first manager outlives the change of
    // scene and stays the shared instance, and the newcomer removes itself.
    h.BuildScene(
        [&] {
            second =
                &engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
        },
        "Next", 102);
    h.Step(1);
    EXPECT_EQ(WebSocketManager::Instance.get(), manager);
    const auto all = engine::FindObjectsOfType<WebSocketManager>(true);
    // The size is asserted first because the next line reads the first element.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], manager);
}

TEST_F(WebSocketManagerTest, DisablingTheManagerDropsTheSocket) {
    manager->SetupSocket();
    server.Last().Connect();
    manager->SetEnabled(false);
    // The client object is still there after disabling, so this call has something to ask; only
    // its connection has ended. The 6 s that follow cover the immediate pass and the one at 5 s.
    EXPECT_FALSE(manager->socket()->Connected());
    Advance(6);
    EXPECT_EQ(server.connections.size(), 1u);
}

}  // namespace
