// The Socket.IO client against the real socket.io server of the development back end.

#include "engine/net/SocketIoClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/PollUntil.h"
#include "engine/util/Log.h"
#include "integration/DevServerTest.h"

namespace {

using engine::net::SocketIoAck;
using engine::net::SocketIoClient;
using engine::net::SocketIoOptions;
using engine::net::testing::PollFor;
using engine::net::testing::PollUntil;
using nlohmann::json;
using std::chrono::milliseconds;

/// Everything a client reported, as lines, and on which thread.
struct Events {
    // In order of arrival. Tests compare the whole list when an extra event would be wrong too.
    std::vector<std::string> lines;
    // The id of the latest connection; a reconnection overwrites it, so a test that compares ids
    // has to copy the first one.
    std::string sid;
    // Once set it stays set, so one check at the end of a test covers the events before it.
    bool offThread = false;

    void Note(std::string line) {
        if (std::this_thread::get_id() != frameThread) offThread = true;
        lines.push_back(std::move(line));
    }
    // The handlers keep a pointer to this object, so it has to outlive the client; tests declare
    // it first, which destroys it last. Attach before Open(), or the "connecting" event can be
    // missed.
    void Attach(SocketIoClient& client) {
        client.OnConnecting([this] { Note("connecting"); });
        client.OnConnect([this](const std::string& id) {
            sid = id;
            Note("connect");
        });
        client.OnDisconnect([this](const std::string& reason) { Note("disconnect " + reason); });
        client.OnError([this](const std::string& message) { Note("error " + message); });
    }
    // Matches whole lines, not prefixes: "disconnect" does not count "disconnect transport close".
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // Taken when the object is constructed, so it has to be made on the thread that polls.
    std::thread::id frameThread = std::this_thread::get_id();
};

class SocketIoIntegrationTest : public integration::DevServerTest {
protected:
    void SetUp() override {
        integration::DevServerTest::SetUp();
        // A fatal assertion in the base set-up returns from that function only. Without this check
        // Server() could be used here with no server behind it.
        if (HasFatalFailure()) return;
        // The reset has just removed users and tokens, so each test signs in anew.
        identity = Server().SignIn("device-socket-test");
        ASSERT_TRUE(identity) << "REST sign-in failed";
    }

    // Reads the identity, so it may be called only after SetUp() has signed in.
    SocketIoOptions Options() const {
        SocketIoOptions options;
        // Connecting waits for Open(), which leaves time to attach the handlers first.
        options.autoConnect = false;
        options.reconnectionAttempts = 10;
        // With the maximum equal to the base, the delay cannot grow from one attempt to the next.
        // The polling times in the tests are multiples of these 100 ms.
        options.reconnectionDelay = options.reconnectionDelayMax = milliseconds(100);
        options.timeout = milliseconds(10000);
        options.query = {{"iUserId", identity->userId}, {"sAuthToken", identity->token}};
        return options;
    }

    // Returns once the client is connected or its token was refused, so a caller that expects a
    // connection has to check for it. Another kind of error doesn't end the wait. The check is
    // non-fatal because a fatal assertion needs a function that returns void.
    std::unique_ptr<SocketIoClient> Connect(Events& events, SocketIoOptions options) {
        auto client = std::make_unique<SocketIoClient>(Server().BaseUrl() + "socket.io/", options);
        events.Attach(*client);
        client->Open();
        EXPECT_TRUE(PollUntil(
            [&] { return events.Count("connect") > 0 || events.Count("error unauthorized") > 0; }));
        return client;
    }

    // The server's own count of open sockets, or -1 when its reply lacks the field, which no test
    // can mistake for zero.
    int ServerSockets() { return Server().Control("GET", "/health").body.value("sockets", -1); }

    std::optional<integration::DevServer::Identity> identity;
};

TEST_F(SocketIoIntegrationTest, ConnectsWithASessionId) {
    Events events;
    auto client = Connect(events, Options());
    // Comparing the whole list also shows that no error and no second attempt came in between.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"connecting", "connect"}));
    EXPECT_FALSE(events.sid.empty());
    EXPECT_EQ(client->Id(), events.sid);
    EXPECT_EQ(ServerSockets(), 1);
    EXPECT_FALSE(events.offThread);
}

TEST_F(SocketIoIntegrationTest, WrongTokenIsRefusedWithTheErrorEvent) {
    SocketIoOptions options = Options();
    options.query = {{"iUserId", identity->userId}, {"sAuthToken", "not-the-token"}};
    Events events;
    auto client = Connect(events, options);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"connecting", "error unauthorized"}));
    EXPECT_FALSE(client->Connected());
    // The options allow ten attempts 100 ms apart, so a retry would show within 300 ms.
    PollFor(milliseconds(300));
    EXPECT_EQ(events.Count("connecting"), 1u) << "a refusal is not retried";
}

TEST_F(SocketIoIntegrationTest, RefusedWhileTheServerRefuses) {
    ASSERT_EQ(Server().Control("POST", "/refuse", {{"on", true}}).status, 200);
    Events events;
    // Connect() would not do here: it waits for "connect" or "error unauthorized", and this
    // refusal has another text.
    auto client = std::make_unique<SocketIoClient>(Server().BaseUrl() + "socket.io/", Options());
    events.Attach(*client);
    client->Open();
    // Waits for two lines of whatever kind, so a wrong second event is shown by the comparison
    // below and not as a mere timeout.
    ASSERT_TRUE(PollUntil([&] { return events.lines.size() >= 2; }));
    EXPECT_EQ(events.lines[1], "error connection refused");
    Server().Control("POST", "/refuse", {{"on", false}});
}

TEST_F(SocketIoIntegrationTest, EmitGetsTheAcknowledgement) {
    const json reply = {{"success", 1}, {"errormessage", ""}, {"response", {{"n", 7}}}};
    ASSERT_EQ(Server().Control("POST", "/script", {{"event", "reqEcho"}, {"reply", reply}}).status,
              200);
    Events events;
    auto client = Connect(events, Options());
    std::optional<SocketIoAck> ack;
    client->Emit("reqEcho", json{{"sName", "Ace"}}, [&](const SocketIoAck& a) {
        // Noting the acknowledgement among the events puts its callback under the same thread
        // check as the handlers.
        events.Note("ack");
        ack = a;
    });
    ASSERT_TRUE(PollUntil([&] { return ack.has_value(); }));
    EXPECT_TRUE(ack->acknowledged) << ack->error;
    // An acknowledgement carries a list of arguments, so the single scripted reply arrives wrapped
    // in an array.
    EXPECT_EQ(ack->args, json::array({reply}));
    const json log = Server().Control("GET", "/log?kind=socket&event=reqEcho").body;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["payload"], json({{"sName", "Ace"}}));
    EXPECT_FALSE(events.offThread);
}

TEST_F(SocketIoIntegrationTest, RealRequestIsServed) {
    Events events;
    auto client = Connect(events, Options());
    std::optional<SocketIoAck> ack;
    // Nothing is scripted for this event, so the reply comes from the server's own handling of the
    // request.
    client->Emit("reqLeaderBoard", json::object(), [&](const SocketIoAck& a) { ack = a; });
    ASSERT_TRUE(PollUntil([&] { return ack.has_value(); }));
    ASSERT_TRUE(ack->acknowledged) << ack->error;
    ASSERT_EQ(ack->args.size(), 1u);
    EXPECT_EQ(ack->args[0]["success"], 1);
    EXPECT_TRUE(ack->args[0]["leader_board_list"].is_array());
}

TEST_F(SocketIoIntegrationTest, DroppedAcknowledgementFailsAfterTheTimeout) {
    ASSERT_EQ(
        Server().Control("POST", "/ack", {{"event", "reqLeaderBoard"}, {"drop", true}}).status,
        200);
    Events events;
    auto client = Connect(events, Options());
    std::optional<SocketIoAck> ack;
    // The 300 ms limit belongs to this one request. When it runs out the same callback is called
    // with acknowledged false, so a caller needs no second path for failures.
    client->Emit(
        "reqLeaderBoard", json::object(), [&](const SocketIoAck& a) { ack = a; },
        milliseconds(300));
    ASSERT_TRUE(PollUntil([&] { return ack.has_value(); }));
    EXPECT_FALSE(ack->acknowledged);
    EXPECT_EQ(ack->error, "operation has timed out");
    EXPECT_TRUE(client->Connected()) << "a missing acknowledgement leaves the connection up";
}

// Connecting and an acknowledgement to come are awaited; a connection with nothing pending is
// not, so a loop on a virtual clock then runs without blocking.
TEST_F(SocketIoIntegrationTest, ConnectingAndAcknowledgementsAreAwaitedUntilTheyCome) {
    Events events;
    auto client = std::make_unique<SocketIoClient>(Server().BaseUrl() + "socket.io/", Options());
    events.Attach(*client);
    // The question is asked of the network layer as a whole, not of one client, so nothing else
    // may be pending when the test begins.
    EXPECT_FALSE(engine::net::AwaitingReply());
    client->Open();
    EXPECT_TRUE(engine::net::AwaitingReply());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // One call is enough: it returns when the connection is up, so the state can be checked
    // without a polling loop.
    engine::net::PollAndAwait(deadline);
    ASSERT_TRUE(client->Connected()) << "the wait ends once connected";
    EXPECT_FALSE(engine::net::AwaitingReply());

    std::optional<SocketIoAck> ack;
    client->Emit("reqLeaderBoard", json::object(), [&](const SocketIoAck& a) { ack = a; });
    EXPECT_TRUE(engine::net::AwaitingReply());
    engine::net::PollAndAwait(deadline);
    ASSERT_TRUE(ack) << "the wait ends with the acknowledgement, delivered";
    EXPECT_TRUE(ack->acknowledged) << ack->error;
    EXPECT_FALSE(engine::net::AwaitingReply());
    // Both waits share one deadline; being ahead of it shows that neither of them ran out.
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);

    client->Close();
    EXPECT_FALSE(engine::net::AwaitingReply()) << "a closed client waits for nothing";
}

TEST_F(SocketIoIntegrationTest, ReconnectsAfterTheServerDropsEveryone) {
    Events events;
    auto client = Connect(events, Options());
    // A copy, since the reconnection replaces events.sid.
    const std::string firstSid = events.sid;
    // With "transport" true the connection itself is cut, which the client sees as "transport
    // close" and retries. With false the server says goodbye, and the client stays away.
    ASSERT_EQ(Server().Control("POST", "/disconnect-all", {{"transport", true}}).status, 200);
    ASSERT_TRUE(PollUntil([&] { return events.Count("connect") == 2; }));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"connecting", "connect", "disconnect transport close",
                                        "connecting", "connect"}));
    EXPECT_NE(events.sid, firstSid);
    EXPECT_TRUE(client->Connected());
    // One socket, not two: the dropped connection is gone from the server's count.
    EXPECT_EQ(ServerSockets(), 1);
}

TEST_F(SocketIoIntegrationTest, RefusalDuringReconnectionEndsTheRetries) {
    Events events;
    auto client = Connect(events, Options());
    // Refusing has to be on before the sockets are dropped; in the other order the client could be
    // back after 100 ms, before the server refuses.
    ASSERT_EQ(Server().Control("POST", "/refuse", {{"on", true}}).status, 200);
    ASSERT_EQ(Server().Control("POST", "/disconnect-all", {{"transport", true}}).status, 200);
    // A refusal ends the client's own retries; it comes back when asked to.
    ASSERT_TRUE(PollUntil([&] { return events.Count("error connection refused") == 1; }));
    // The server has to accept again before Open(), or the new attempt would meet the same
    // refusal.
    ASSERT_EQ(Server().Control("POST", "/refuse", {{"on", false}}).status, 200);
    client->Open();
    ASSERT_TRUE(PollUntil([&] { return events.Count("connect") == 2; }));
}

TEST_F(SocketIoIntegrationTest, ServerSideDisconnectIsReportedAndNotRetried) {
    Events events;
    auto client = Connect(events, Options());
    ASSERT_EQ(Server().Control("POST", "/disconnect-all", {{"transport", false}}).status, 200);
    ASSERT_TRUE(PollUntil([&] { return events.Count("disconnect io server disconnect") == 1; }));
    // 400 ms is four reconnection delays, long enough for an unwanted retry to show as a second
    // "connecting".
    PollFor(milliseconds(400));
    EXPECT_EQ(events.Count("connecting"), 1u);
    // The client is still usable after the server's goodbye: an explicit Open() connects it again.
    client->Open();
    ASSERT_TRUE(PollUntil([&] { return events.Count("connect") == 2; }));
}

TEST_F(SocketIoIntegrationTest, GivesUpAfterTheConfiguredAttemptsWhenTheServerIsGone) {
    // A server of its own, since this one goes away.
    auto server = std::make_unique<integration::DevServer>();
    ASSERT_TRUE(server->Running()) << server->StartError();
    // Hides the fixture's identity on purpose of the options below: the user and token have to
    // come from the server this client connects to.
    const auto identity = server->SignIn("device-gone");
    ASSERT_TRUE(identity);
    SocketIoOptions options = Options();
    options.query = {{"iUserId", identity->userId}, {"sAuthToken", identity->token}};
    options.reconnectionAttempts = 3;
    options.reconnectionDelay = options.reconnectionDelayMax = milliseconds(50);
    Events events;
    SocketIoClient client(server->BaseUrl() + "socket.io/", options);
    events.Attach(client);
    client.Open();
    ASSERT_TRUE(PollUntil([&] { return events.Count("connect") == 1; }));
    // The server dies with its client connected: a lost connection, then refused attempts.
    server->Kill();
    // Each failed attempt reports one error, so three attempts give three lines; the lost
    // connection itself is a "disconnect" line and does not count here.
    ASSERT_TRUE(PollUntil([&] { return events.Count("error websocket error") == 3; }));
    // Six more delays of 50 ms, in which a fourth attempt would show.
    PollFor(milliseconds(300));
    EXPECT_EQ(events.Count("connecting"), 4u) << "the first connection and three attempts";
    EXPECT_EQ(events.lines[2], "disconnect transport close");
}

TEST_F(SocketIoIntegrationTest, OffInsideTheDisconnectHandler) {
    Events events;
    auto client = std::make_unique<SocketIoClient>(Server().BaseUrl() + "socket.io/", Options());
    int connects = 0;
    int disconnects = 0;
    client->OnConnect([&](const std::string&) { ++connects; });
    // Off() removes the handlers while the client is still calling them. The client has to cope
    // with that, and must not go on to the second disconnect handler.
    client->OnDisconnect([&](const std::string&) {
        ++disconnects;
        client->Off();
    });
    client->OnDisconnect([&](const std::string&) { ++disconnects; });
    client->Open();
    ASSERT_TRUE(PollUntil([&] { return connects == 1; }));
    ASSERT_EQ(Server().Control("POST", "/disconnect-all", {{"transport", true}}).status, 200);
    // The client reconnects by itself, but nobody listens any more.
    ASSERT_TRUE(PollUntil([&] { return client->Connected() && ServerSockets() == 1; }));
    EXPECT_EQ(connects, 1);
    // The first handler brought the count to 1; it would be 2 if the handler registered after it
    // had still run.
    EXPECT_EQ(disconnects, 1);
}

TEST_F(SocketIoIntegrationTest, PushesArriveOnTheFrameThread) {
    Events events;
    auto client = Connect(events, Options());
    std::vector<json> pushes;
    std::thread::id thread;
    // Registered once the connection is up; the push is requested later, so it cannot come before
    // there is a handler.
    client->On("leaderboardupdate", [&](const json& payload) {
        thread = std::this_thread::get_id();
        pushes.push_back(payload);
    });
    const json payload = {{"success", 1}, {"leader_board_list", json::array({{{"rank", 1}}})}};
    // One client is connected, so one send is expected; a reply without the field reads as 0 and
    // fails.
    ASSERT_EQ(Server()
                  .Control("POST", "/push", {{"event", "leaderboardupdate"}, {"payload", payload}})
                  .body.value("sent", 0),
              1);
    ASSERT_TRUE(PollUntil([&] { return !pushes.empty(); }));
    EXPECT_EQ(pushes[0], payload);
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(SocketIoIntegrationTest, EmitWhileConnectingIsSentOnceConnected) {
    ASSERT_EQ(Server().Control("POST", "/script", {{"event", "reqEarly"}, {"reply", "ok"}}).status,
              200);
    auto client = std::make_unique<SocketIoClient>(Server().BaseUrl() + "socket.io/", Options());
    std::optional<SocketIoAck> ack;
    client->Open();
    // No poll lies between Open() and this call, so the client cannot have reported a connection
    // yet and has to hold the request back until it has one.
    client->Emit("reqEarly", json::object(), [&](const SocketIoAck& a) { ack = a; });
    ASSERT_TRUE(PollUntil([&] { return ack.has_value(); }));
    EXPECT_TRUE(ack->acknowledged) << ack->error;
    EXPECT_EQ(ack->args, json::array({"ok"}));
}

TEST_F(SocketIoIntegrationTest, DisconnectLeavesTheServer) {
    Events events;
    auto client = Connect(events, Options());
    client->Disconnect();
    // Checked without polling: the client reports its own disconnect from inside Disconnect().
    EXPECT_EQ(events.lines.back(), "disconnect io client disconnect");
    // The server learns of it over the network, so its count needs polling.
    ASSERT_TRUE(PollUntil([&] { return ServerSockets() == 0; }));
    PollFor(milliseconds(300));
    EXPECT_EQ(events.Count("connecting"), 1u);
}

TEST_F(SocketIoIntegrationTest, DestroyedWhileRequestsArePending) {
    // The delay applies to acknowledgements of every event, so both requests below are still open
    // when the client goes.
    ASSERT_EQ(Server().Control("POST", "/ack", {{"event", "*"}, {"delayMs", 200}}).status, 200);
    // Lives outside the inner scope, so a late callback would still have a valid counter to raise.
    int calls = 0;
    {
        Events events;
        auto client = Connect(events, Options());
        client->Emit("reqLeaderBoard", json::object(), [&](const SocketIoAck&) { ++calls; });
        // The first request waits for the acknowledgement at 200 ms, this one for its own limit at
        // 50 ms: two ways in which a callback could come after the client is destroyed.
        client->Emit(
            "reqLeaderBoard", json::object(), [&](const SocketIoAck&) { ++calls; },
            milliseconds(50));
        // Ends well before both the 50 ms limit and the 200 ms acknowledgement.
        PollFor(milliseconds(10));
    }
    // Runs past both times. Destroying the client drops pending callbacks without calling them,
    // not even to report a failure.
    PollFor(milliseconds(400));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(PollUntil([&] { return ServerSockets() == 0; }));
}

TEST_F(SocketIoIntegrationTest, SilentServerIsADisconnection) {
    // A server of its own with short ping times: after about 200 ms without a ping (100 interval
    // plus 100 timeout) the client may take the connection for dead.
    integration::DevServer server({"--ping-interval", "100", "--ping-timeout", "100"});
    ASSERT_TRUE(server.Running()) << server.StartError();
    const auto identity = server.SignIn("device-silent");
    ASSERT_TRUE(identity);
    SocketIoOptions options = Options();
    options.query = {{"iUserId", identity->userId}, {"sAuthToken", identity->token}};
    // Without retries the disconnection stays the last event and the client stays unconnected.
    options.reconnection = false;
    Events events;
    SocketIoClient client(server.BaseUrl() + "socket.io/", options);
    events.Attach(client);
    client.Open();
    ASSERT_TRUE(PollUntil([&] { return events.Count("connect") == 1; }));
    // Several ping rounds pass while the server is alive: the pings are answered.
    PollFor(milliseconds(500));
    EXPECT_TRUE(client.Connected());
    // A frozen process keeps its connections open, so nothing but the missing pings can tell the
    // client. That is why the reason is "ping timeout" and not "transport close".
    server.Pause();
    ASSERT_TRUE(PollUntil([&] { return !client.Connected(); }));
    server.Resume();
    EXPECT_EQ(events.lines.back(), "disconnect ping timeout");
}

TEST_F(SocketIoIntegrationTest, TheTokenNeverReachesTheLog) {
    engine::log::CaptureSink capture;
    // At the lowest level used here, so that detailed connection messages are captured too.
    engine::log::SetMinLevel(engine::log::Level::Debug);
    Events events;
    auto client = Connect(events, Options());
    // Forces a reconnection, since the address with the token in its query is used again there.
    Server().Control("POST", "/disconnect-all", {{"transport", true}});
    PollUntil([&] { return events.Count("connect") == 2; });
    // Destroyed before the level goes back to Info, so messages from its shutdown are captured at
    // Debug as well.
    client.reset();
    engine::log::SetMinLevel(engine::log::Level::Info);
    for (const auto& entry : capture.Entries()) {
        EXPECT_EQ(entry.message.find(identity->token), std::string::npos) << entry.message;
        // The query follows this "?", so the check finds a logged address even where the token in
        // it is written in escaped form.
        EXPECT_EQ(entry.message.find("socket.io/?"), std::string::npos) << entry.message;
    }
}

}  // namespace
