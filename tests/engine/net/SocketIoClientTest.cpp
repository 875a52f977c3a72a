// The Socket.IO client's protocol handling, driven through a scripted transport: what it sends,
// what it reports, and when it reconnects. The real transport and server are covered by the
// integration tests.

#include "engine/net/SocketIoClient.h"

#include <gtest/gtest.h>

#include "engine/net/PollUntil.h"
#include "engine/util/Log.h"

namespace engine::net {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::PollFor;
using testing::PollUntil;

// The leading 0 is the Engine.IO open packet and the JSON after it carries the session settings.
// An interval of 25 s plus a timeout of 20 s is far beyond the 15 s limit of PollUntil, so tests
// that use this default do not run into a ping timeout.
constexpr const char* kHandshake =
    R"(0{"sid":"engine-sid","upgrades":[],"pingInterval":25000,"pingTimeout":20000,)"
    R"("maxPayload":1000000})";

/// One connection as the server side of a test sees it.
class FakeTransport : public Transport {
public:
    // Only records the call. Nothing is reported back until the test plays the server, so a
    // connection stays in the connecting state for as long as a test wants.
    void Open(const Url& url, TransportEvents events) override {
        this->url = url;
        events_ = std::move(events);
        openCalls++;
    }
    void Send(std::string message) override { sent.push_back(std::move(message)); }
    // Reports nothing to the client and drops its callbacks, so a later Receive() or Drop() on
    // this transport does nothing. This also lets go of whatever the callbacks captured.
    void Close() override {
        closed = true;
        events_ = TransportEvents{};
    }

    // The server's side.
    void Accept(const std::string& handshake = kHandshake) {
        // Calls a local copy, because the client may call Close() from inside the callback, and
        // that replaces events_. If it does so, the Receive() below finds no callback and the
        // handshake is dropped.
        if (auto opened = events_.opened) opened();
        Receive(handshake);
    }
    void Receive(const std::string& message) {
        // A copy, as the client may close this transport while it handles the message.
        if (auto received = events_.received) received(message);
    }
    void Drop(const std::string& detail = "connection lost") {
        // The callbacks are taken away before the client hears of the loss, so the transport is
        // already dead while the client reacts, and a second Drop() does nothing. The closed flag
        // stays as it was, since it marks only a close made by the client.
        auto closedEvent = std::move(events_.closed);
        events_ = TransportEvents{};
        if (closedEvent) closedEvent(detail);
    }
    /// Accepts the connection and the Socket.IO connect request.
    void Connect(const std::string& sid = "socket-sid") {
        // Two layers have to be passed: the Engine.IO handshake from Accept(), then 40, where 4 is
        // an Engine.IO message and 0 the Socket.IO connect reply with its own sid.
        Accept();
        Receive("40{\"sid\":\"" + sid + "\"}");
    }

    Url url;
    std::vector<std::string> sent;
    bool closed = false;
    int openCalls = 0;

private:
    TransportEvents events_;
};

/// Every connection attempt the client makes, in order.
struct FakeNetwork {
    // Shared ownership keeps each transport alive after the client lets go of it, so tests can
    // still look at closed and sent on earlier connections.
    std::vector<std::shared_ptr<FakeTransport>> connections;

    TransportFactory Factory() {
        // The factory holds a plain pointer to this object, so the network has to outlive every
        // client that was given the factory. Tests declare it before the client, or use the
        // fixture's member.
        return [this] {
            auto transport = std::make_shared<FakeTransport>();
            connections.push_back(transport);
            return transport;
        };
    }
    // Needs at least one connection. The result is the newest connection at the time of the call,
    // so a reference kept across a reconnection still names the old transport.
    FakeTransport& Last() { return *connections.back(); }
};

// With autoConnect off, a connection starts only when the test calls Open(). The 1 ms delays make
// a retry happen almost at once, so a PollFor of 30 ms is long enough to show that no retry comes.
SocketIoOptions ManualOptions() {
    SocketIoOptions options;
    options.autoConnect = false;
    options.reconnectionDelay = milliseconds(1);
    options.reconnectionDelayMax = milliseconds(1);
    return options;
}

/// What a client reported, as lines, in order.
struct Recorder {
    std::vector<std::string> lines;

    // The handlers write through this pointer, so the recorder must outlive the client. Attach
    // before Open(), or the first "connecting" line is lost.
    void Attach(SocketIoClient& client) {
        client.OnConnecting([this] { lines.push_back("connecting"); });
        client.OnConnect([this](const std::string& sid) { lines.push_back("connect " + sid); });
        client.OnDisconnect([this](const std::string& r) { lines.push_back("disconnect " + r); });
        client.OnError([this](const std::string& m) { lines.push_back("error " + m); });
    }
};

class SocketIoClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Many tests provoke errors on purpose, and their log lines would clutter the test output.
        // The switch is global, so TearDown turns the console on again.
        log::SetConsoleEnabled(false);
        PollFor(milliseconds(0));
    }
    void TearDown() override { log::SetConsoleEnabled(true); }

    // Both members outlive a client that is local to a test body, which the factory and the
    // recorder's handlers rely on.
    FakeNetwork network;
    Recorder recorder;
};

// An address as a caller writes it, with the scheme and request target the transport must be given
// for it.
struct AddressCase {
    const char* given;
    const char* scheme;
    const char* target;
};

class SocketIoAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SocketIoAddresses, ConnectWhereTheServerListens) {
    FakeNetwork network;
    SocketIoOptions options = ManualOptions();
    // The values need escaping: "a b&c=d" must arrive as a%20b%26c%3Dd, or the & and = would split
    // it into further parameters. The EIO entry tries to override the protocol version, and the
    // expected targets show that it is left out and EIO=4 stays.
    options.query = {{"iUserId", "42"}, {"sAuthToken", "a b&c=d"}, {"EIO", "3"}};
    SocketIoClient client(GetParam().given, options, network.Factory());
    client.Open();
    ASSERT_EQ(network.connections.size(), 1u);
    EXPECT_EQ(network.Last().url.scheme, GetParam().scheme);
    EXPECT_EQ(network.Last().url.Target(), GetParam().target);
}

// http becomes ws and https becomes wss. An address without a path gets /socket.io/, and /custom
// gains a closing slash. A query already in the address, such as v=2, comes after the protocol's
// own parameters and before those from the options.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketIoAddresses,
    ::testing::Values(
        AddressCase{"http://127.0.0.1:3000/socket.io/", "ws",
                    "/socket.io/?EIO=4&transport=websocket&iUserId=42&sAuthToken=a%20b%26c%3Dd"},
        AddressCase{"https://api.example.com", "wss",
                    "/socket.io/?EIO=4&transport=websocket&iUserId=42&sAuthToken=a%20b%26c%3Dd"},
        AddressCase{"ws://h:1/custom", "ws",
                    "/custom/?EIO=4&transport=websocket&iUserId=42&sAuthToken=a%20b%26c%3Dd"},
        AddressCase{"wss://h/socket.io/?v=2", "wss",
                    "/socket.io/?EIO=4&transport=websocket&v=2&iUserId=42&"
                    "sAuthToken=a%20b%26c%3Dd"}));

// The handshake alone does not count as connected: it only makes the client send its connect
// request, 40. The state changes with the server's 40 reply, and Id() is the sid from that reply,
// not the "engine-sid" of the handshake.
TEST_F(SocketIoClientTest, HandshakeThenConnectCarriesTheSessionId) {
    SocketIoClient client("http://h/socket.io/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    client.Open();
    FakeTransport& server = network.Last();
    EXPECT_FALSE(client.Connected());
    server.Accept();
    ASSERT_EQ(server.sent, std::vector<std::string>{"40"});
    EXPECT_FALSE(client.Connected());
    server.Receive(R"(40{"sid":"Vv2dQwd5eUeK7DG0AAAD"})");
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(client.Id(), "Vv2dQwd5eUeK7DG0AAAD");
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"connecting", "connect Vv2dQwd5eUeK7DG0AAAD"}));
}

// The object follows the packet type directly, as 40{"token":"t"}. Without auth the request is the
// bare 40 seen in the other tests.
TEST_F(SocketIoClientTest, AuthObjectGoesWithTheConnectRequest) {
    SocketIoOptions options = ManualOptions();
    options.auth = json{{"token", "t"}};
    SocketIoClient client("http://h/", options, network.Factory());
    client.Open();
    network.Last().Accept();
    EXPECT_EQ(network.Last().sent, std::vector<std::string>{R"(40{"token":"t"})"});
}

// 2 is the Engine.IO ping and 3 the pong. The list is cleared first because connecting has already
// put a 40 in it.
TEST_F(SocketIoClientTest, AnswersEveryPing) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Open();
    FakeTransport& server = network.Last();
    server.Connect();
    server.sent.clear();
    server.Receive("2");
    server.Receive("2");
    EXPECT_EQ(server.sent, (std::vector<std::string>{"3", "3"}));
}

TEST_F(SocketIoClientTest, SilentServerIsADisconnection) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    client.Open();
    // The client allows interval plus timeout between pings, here 5 + 5 = 10 ms, and this server
    // never sends one.
    network.Last().Accept(R"(0{"sid":"e","pingInterval":5,"pingTimeout":5})");
    network.Last().Receive(R"(40{"sid":"s1"})");
    ASSERT_TRUE(PollUntil([&] { return !client.Connected(); }));
    // Checked by position, after "connecting" and "connect s1", because the retry may already have
    // added a further "connecting" line. For the same reason the next check names connection 0 and
    // not Last().
    EXPECT_EQ(recorder.lines[2], "disconnect ping timeout");
    EXPECT_TRUE(network.connections[0]->closed);
}

// Ack ids count only the events that want a reply. The first is 420, meaning message 4, event 2,
// id 0; "note" has no callback and takes no id, so the third is 421. Replies come as 43 plus the
// id, and the id alone decides which callback runs.
TEST_F(SocketIoClientTest, EmitsEventsWithIncreasingAckIds) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Open();
    FakeTransport& server = network.Last();
    server.Connect();
    server.sent.clear();
    std::vector<std::string> replies;
    client.Emit("reqLeaderBoard", json::object(),
                [&](const SocketIoAck& ack) { replies.push_back("A " + ack.args.dump()); });
    client.Emit("note", "no reply wanted");
    client.Emit("reqSaveScore", json{{"nScore", 5}},
                [&](const SocketIoAck& ack) { replies.push_back("B " + ack.args.dump()); });
    EXPECT_EQ(server.sent, (std::vector<std::string>{R"(420["reqLeaderBoard",{}])",
                                                     R"(42["note","no reply wanted"])",
                                                     R"(421["reqSaveScore",{"nScore":5}])"}));
    // Out of order, an unknown id, a repeated id: each callback runs once, with its own reply.
    server.Receive(R"(431[{"success":1,"which":"B"}])");
    server.Receive(R"(439[{"success":1}])");
    server.Receive(R"(430[{"success":0},"second"])");
    server.Receive(R"(430[{"again":true}])");
    EXPECT_EQ(replies, (std::vector<std::string>{R"(B [{"success":1,"which":"B"}])",
                                                 R"(A [{"success":0},"second"])"}));
}

// An event emitted before Open() and one emitted while connecting are both held until the server's
// 40 reply. They then leave in the order they were emitted. A null payload adds no argument, so
// "early2" is sent as an array with only its name.
TEST_F(SocketIoClientTest, EventsEmittedBeforeTheConnectionWaitForIt) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Emit("early", json{{"n", 1}});
    client.Open();
    client.Emit("early2", nullptr, [](const SocketIoAck&) {});
    FakeTransport& server = network.Last();
    server.Accept();
    EXPECT_EQ(server.sent, std::vector<std::string>{"40"});
    server.Receive(R"(40{"sid":"s"})");
    EXPECT_EQ(server.sent,
              (std::vector<std::string>{"40", R"(42["early",{"n":1}])", R"(420["early2"])"}));
}

// Handlers of one event run in the order they were added and get only the first argument: "extra"
// is dropped, and an event without arguments delivers null. An event without handlers is ignored
// and does not end the connection.
TEST_F(SocketIoClientTest, NamedEventsReachTheirHandlers) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    std::vector<std::string> seen;
    client.On("leaderboardupdate", [&](const json& p) { seen.push_back("1 " + p.dump()); });
    client.On("leaderboardupdate", [&](const json& p) { seen.push_back("2 " + p.dump()); });
    client.On("bare", [&](const json& p) { seen.push_back("bare " + p.dump()); });
    client.Open();
    FakeTransport& server = network.Last();
    server.Connect();
    server.Receive(R"(42["leaderboardupdate",{"rows":[1,2]},"extra"])");
    server.Receive(R"(42["bare"])");
    server.Receive(R"(42["nobody listens",1])");
    EXPECT_EQ(seen, (std::vector<std::string>{R"(1 {"rows":[1,2]})", R"(2 {"rows":[1,2]})",
                                              "bare null"}));
    client.Off("bare");
    server.Receive(R"(42["bare"])");
    EXPECT_EQ(seen.size(), 3u);
}

// 44 is the Socket.IO connect error, and its message field becomes the error text. No "disconnect"
// line follows, since the client was never connected.
TEST_F(SocketIoClientTest, RefusalIsReportedAndTheClientClosesTheConnectionItself) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    client.Open();
    FakeTransport& server = network.Last();
    server.Accept();
    server.Receive(R"(44{"message":"unauthorized","data":{"code":204}})");
    EXPECT_TRUE(server.closed);
    EXPECT_FALSE(client.Connected());
    PollFor(milliseconds(30));
    EXPECT_EQ(network.connections.size(), 1u) << "a refusal is not retried";
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"connecting", "error unauthorized"}));
}

TEST_F(SocketIoClientTest, LostConnectionFailsSentAcksAndReconnects) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    std::vector<std::string> acks;
    client.Open();
    network.Last().Connect("first");
    client.Emit("sent", nullptr, [&](const SocketIoAck& ack) { acks.push_back(ack.error); });
    network.Last().Drop();
    // The callback has already run inside Drop(), before any polling. A sent event is not repeated
    // on the next connection, as the server may have handled it before the loss.
    EXPECT_EQ(acks, std::vector<std::string>{"socket has been disconnected"});
    ASSERT_TRUE(PollUntil([&] { return network.connections.size() == 2; }));
    network.Last().Connect("second");
    // The detail given to Drop() does not appear here: the reported reason is the fixed "transport
    // close".
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"connecting", "connect first", "disconnect transport close",
                                        "connecting", "connect second"}));
    EXPECT_EQ(client.Id(), "second");
}

// Attempts count retries only, so a limit of 2 gives 1 + 2 = 3 connections. Each is dropped before
// it is accepted, which is reported as an error and not as a disconnect.
TEST_F(SocketIoClientTest, GivesUpAfterTheConfiguredAttempts) {
    SocketIoOptions options = ManualOptions();
    options.reconnectionAttempts = 2;
    SocketIoClient client("http://h/", options, network.Factory());
    recorder.Attach(client);
    client.Open();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Each retry waits for its delay, so the next connection appears only after some polling.
        // Dropping through Last() too early would hit the old transport again and have no effect.
        ASSERT_TRUE(PollUntil([&] { return network.connections.size() == size_t(attempt); }));
        network.Last().Drop("connection refused");
    }
    PollFor(milliseconds(30));
    EXPECT_EQ(network.connections.size(), 3u);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"connecting", "error websocket error",
                                                        "connecting", "error websocket error",
                                                        "connecting", "error websocket error"}));
    // A new Open() starts counting again.
    client.Open();
    EXPECT_EQ(network.connections.size(), 4u);
}

// Even a connection that was fully up is not replaced after a loss when reconnection is off.
TEST_F(SocketIoClientTest, NoReconnectionWhenSwitchedOff) {
    SocketIoOptions options = ManualOptions();
    options.reconnection = false;
    SocketIoClient client("http://h/", options, network.Factory());
    client.Open();
    network.Last().Connect();
    network.Last().Drop();
    PollFor(milliseconds(30));
    EXPECT_EQ(network.connections.size(), 1u);
}

TEST_F(SocketIoClientTest, ConnectionTimeoutIsAnErrorThenARetry) {
    SocketIoOptions options = ManualOptions();
    options.timeout = milliseconds(5);
    SocketIoClient client("http://h/", options, network.Factory());
    recorder.Attach(client);
    client.Open();
    network.Last().Accept();  // handshake, but the connect request is never answered
    ASSERT_TRUE(PollUntil([&] { return network.connections.size() == 2; }));
    EXPECT_TRUE(network.connections[0]->closed);
    EXPECT_EQ(recorder.lines[1], "error timeout");
}

// 41 is a Socket.IO disconnect packet. Unlike a lost transport, it is a decision by the server, so
// the client stays down although reconnection is on.
TEST_F(SocketIoClientTest, ServerDisconnectIsNotRetried) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    client.Open();
    network.Last().Connect();
    network.Last().Receive("41");
    PollFor(milliseconds(30));
    EXPECT_EQ(network.connections.size(), 1u);
    EXPECT_EQ(recorder.lines.back(), "disconnect io server disconnect");
}

// Each parameter is one text that a connected client receives and cannot accept.
class SocketIoUnreadable : public ::testing::TestWithParam<const char*> {};

TEST_P(SocketIoUnreadable, EndsTheConnectionWithoutCrashing) {
    FakeNetwork network;
    std::vector<std::string> reasons;
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.OnDisconnect([&](const std::string& reason) { reasons.push_back(reason); });
    client.Open();
    network.Last().Connect();
    network.Last().Receive(GetParam());
    EXPECT_FALSE(client.Connected());
    // The test does not poll after Receive(), so the report must come from within that call, and
    // exactly once. Two reasons are allowed because a text can fail in the Engine.IO layer or in
    // the Socket.IO packet inside it.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_TRUE(reasons[0] == "parse error" || reasons[0] == "transport error") << reasons[0];
}

// "9" and "x" are no Engine.IO packets, and "4" is a message with nothing in it. The others fail
// one layer further in: broken or missing JSON, an event without a name, the reserved name
// "connect", an ack without an id, an unknown type 9, and a binary event.
INSTANTIATE_TEST_SUITE_P(Cases, SocketIoUnreadable,
                         ::testing::Values("", "9", "x", "4", "42", "42{", "42[]",
                                           "42[\"connect\"]", "43[1]", "49", "451-[\"a\"]"));

// The 5 ms limit passes without a reply, so the callback runs once with acknowledged false and an
// error text. The late 430 names id 0, which is no longer waiting, and must not run the callback a
// second time.
TEST_F(SocketIoClientTest, AckTimesOutAndALateReplyIsIgnored) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Open();
    network.Last().Connect();
    std::vector<SocketIoAck> acks;
    client.Emit(
        "slow", nullptr, [&](const SocketIoAck& ack) { acks.push_back(ack); }, milliseconds(5));
    ASSERT_TRUE(PollUntil([&] { return !acks.empty(); }));
    EXPECT_FALSE(acks[0].acknowledged);
    EXPECT_EQ(acks[0].error, "operation has timed out");
    network.Last().Receive(R"(430[{"late":true}])");
    EXPECT_EQ(acks.size(), 1u);
}

// The limit runs from Emit() even though the client has not been opened. Once it has passed, the
// event must leave the queue too, or the server would act on something the caller was told had
// failed. Only the connect request 40 is sent.
TEST_F(SocketIoClientTest, TimedOutEventThatNeverLeftIsNotSentLater) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    bool failed = false;
    client.Emit(
        "stale", nullptr, [&](const SocketIoAck& ack) { failed = !ack.acknowledged; },
        milliseconds(1));
    ASSERT_TRUE(PollUntil([&] { return failed; }));
    client.Open();
    network.Last().Connect();
    EXPECT_EQ(network.Last().sent, std::vector<std::string>{"40"});
}

// "disconnect" names one of the client's own notifications, so it cannot be used as an event name.
// The error reaches the ack callback from a later Poll(), never from inside Emit(), so a caller
// need not expect its callback to run during the call.
TEST_F(SocketIoClientTest, ReservedEventNamesAreNotSent) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Open();
    network.Last().Connect();
    network.Last().sent.clear();
    std::string error;
    client.Emit("disconnect", nullptr, [&](const SocketIoAck& ack) { error = ack.error; });
    EXPECT_EQ(error, "") << "reported later, from Poll()";
    ASSERT_TRUE(PollUntil([&] { return !error.empty(); }));
    EXPECT_TRUE(network.Last().sent.empty());
}

// Off() without a name removes every handler, including "second", which was still due in the same
// round of calls. It does not stop the client itself: the second connection is still made, but its
// "connecting" and the pushed event reach nobody.
TEST_F(SocketIoClientTest, OffInsideADisconnectHandlerStopsEverything) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    std::vector<std::string> seen;
    client.OnDisconnect([&](const std::string&) {
        seen.push_back("first");
        client.Off();
    });
    client.OnDisconnect([&](const std::string&) { seen.push_back("second"); });
    client.OnConnecting([&] { seen.push_back("connecting"); });
    client.On("push", [&](const json&) { seen.push_back("push"); });
    client.Open();
    network.Last().Connect();
    network.Last().Drop();
    ASSERT_TRUE(PollUntil([&] { return network.connections.size() == 2; }));
    network.Last().Connect();
    network.Last().Receive(R"(42["push",{}])");
    EXPECT_EQ(seen, (std::vector<std::string>{"connecting", "first"}));
}

TEST_F(SocketIoClientTest, HandlerMayDestroyTheClient) {
    auto client = std::make_unique<SocketIoClient>("http://h/", ManualOptions(), network.Factory());
    bool afterwards = false;
    // This runs while the client is going through its list of connect handlers. After it returns,
    // the client must touch none of its own members, and the next handler must not be called.
    client->OnConnect([&](const std::string&) { client.reset(); });
    client->OnConnect([&](const std::string&) { afterwards = true; });
    client->Open();
    network.Last().Connect();
    EXPECT_EQ(client, nullptr);
    EXPECT_FALSE(afterwards);
    EXPECT_TRUE(network.Last().closed);
    network.Last().Receive("2");  // the closed transport talks no more; nothing to crash on
    PollFor(milliseconds(5));
}

// The client goes away while an ack with a time limit is still open. Neither the ack nor the
// disconnect handler may run, during destruction or afterwards.
TEST_F(SocketIoClientTest, DestroyedClientDeliversNothing) {
    int calls = 0;
    {
        SocketIoOptions options = ManualOptions();
        SocketIoClient client("http://h/", options, network.Factory());
        client.OnDisconnect([&](const std::string&) { ++calls; });
        client.Open();
        network.Last().Connect();
        client.Emit(
            "pending", nullptr, [&](const SocketIoAck&) { ++calls; }, milliseconds(1));
        client.Emit("queued");
    }
    EXPECT_TRUE(network.Last().closed);
    // Polls well past the 1 ms ack limit, so a timer that had outlived the client would show up
    // here.
    PollFor(milliseconds(20));
    EXPECT_EQ(calls, 0);
}

// Everything happens inside Disconnect(), without polling: 41 goes to the server, the transport is
// closed, the disconnect is reported and the open ack fails. The sent list is cleared beforehand
// so that 41 must be the only message.
TEST_F(SocketIoClientTest, DisconnectTellsTheServerAndStaysDown) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    std::string ackError;
    client.Open();
    network.Last().Connect();
    client.Emit("x", nullptr, [&](const SocketIoAck& ack) { ackError = ack.error; });
    network.Last().sent.clear();
    client.Disconnect();
    EXPECT_EQ(network.Last().sent, std::vector<std::string>{"41"});
    EXPECT_TRUE(network.Last().closed);
    EXPECT_EQ(recorder.lines.back(), "disconnect io client disconnect");
    EXPECT_EQ(ackError, "socket has been disconnected");
    PollFor(milliseconds(30));
    EXPECT_EQ(network.connections.size(), 1u);
    client.Open();
    EXPECT_EQ(network.connections.size(), 2u) << "Open() after Disconnect() connects again";
}

// Disconnect() is called while no connection exists, only a retry due in about 20 ms. Polling for
// 60 ms goes past that time, so a retry that had not been cancelled would add a second connection.
TEST_F(SocketIoClientTest, DisconnectWhileWaitingToRetryStopsRetrying) {
    SocketIoOptions options = ManualOptions();
    options.reconnectionDelay = options.reconnectionDelayMax = milliseconds(20);
    SocketIoClient client("http://h/", options, network.Factory());
    client.Open();
    network.Last().Drop("refused");
    client.Disconnect();
    PollFor(milliseconds(60));
    EXPECT_EQ(network.connections.size(), 1u);
}

// Close() also sends 41 and closes the transport, but it differs from Disconnect() in being silent
// and permanent. No "disconnect" line appears, the open ack is dropped without a call, and a later
// Open() or Emit() has no effect.
TEST_F(SocketIoClientTest, CloseIsFinal) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    recorder.Attach(client);
    client.Open();
    network.Last().Connect();
    bool acked = false;
    client.Emit("x", nullptr, [&](const SocketIoAck&) { acked = true; });
    client.Close();
    EXPECT_EQ(network.Last().sent.back(), "41");
    EXPECT_TRUE(network.Last().closed);
    client.Open();
    client.Emit("y");
    PollFor(milliseconds(20));
    EXPECT_EQ(network.connections.size(), 1u);
    EXPECT_FALSE(acked);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"connecting", "connect socket-sid"}));
}

TEST_F(SocketIoClientTest, AutoConnectOpensAtTheNextPoll) {
    SocketIoOptions options = ManualOptions();
    options.autoConnect = true;
    SocketIoClient client("http://h/", options, network.Factory());
    recorder.Attach(client);  // handlers set after construction still hear everything
    EXPECT_TRUE(network.connections.empty());
    // A single Poll() is enough to start the connection. The constructor only schedules it, which
    // is why the factory has not been called before this line.
    Poll();
    ASSERT_EQ(network.connections.size(), 1u);
    EXPECT_EQ(recorder.lines, std::vector<std::string>{"connecting"});
}

// Open() does nothing while a connection is being made, as in the second call, nor once it is up,
// as in the third.
TEST_F(SocketIoClientTest, OpenTwiceMakesOneConnection) {
    SocketIoClient client("http://h/", ManualOptions(), network.Factory());
    client.Open();
    client.Open();
    network.Last().Connect();
    client.Open();
    EXPECT_EQ(network.connections.size(), 1u);
}

// An address and a transport list, at least one of which the client cannot use.
struct ConfigCase {
    const char* url;
    std::vector<std::string> transports;
};

class SocketIoBadConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(SocketIoBadConfig, IsAnErrorWithoutAConnection) {
    FakeNetwork network;
    SocketIoOptions options = ManualOptions();
    options.transports = GetParam().transports;
    SocketIoClient client(GetParam().url, options, network.Factory());
    std::string error;
    client.OnError([&](const std::string& message) { error = message; });
    // The error is reported from within Open(), and the factory is never asked for a transport.
    // The polling below checks that no retry follows, as trying again could not help.
    client.Open();
    EXPECT_FALSE(error.empty());
    PollFor(milliseconds(10));
    EXPECT_TRUE(network.connections.empty());
}

// The first two lists do not contain "websocket", the one transport used here. The last two have a
// usable list, but one address cannot be parsed and the other has a scheme that does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, SocketIoBadConfig,
                         ::testing::Values(ConfigCase{"http://h/", {"polling"}},
                                           ConfigCase{"http://h/", {}},
                                           ConfigCase{"not an address", {"websocket"}},
                                           ConfigCase{"ftp://h/", {"websocket"}}));

TEST_F(SocketIoClientTest, TheAddressAndItsQueryNeverReachTheLog) {
    log::CaptureSink capture;
    // Debug lets the more detailed lines through to the capture as well. The steps below pass
    // through connecting, a loss, a retry and a refusal, so that the messages for each of them are
    // examined.
    log::SetMinLevel(log::Level::Debug);
    SocketIoOptions options = ManualOptions();
    options.query = {{"iUserId", "1"}, {"sessionKey", "k9XzQ7wLmN3p"}};
    SocketIoClient client("http://h:9/private-path/", options, network.Factory());
    client.Open();
    network.Last().Connect();
    network.Last().Drop("connection lost");
    ASSERT_TRUE(PollUntil([&] { return network.connections.size() == 2; }));
    network.Last().Accept();
    network.Last().Receive(R"(44{"message":"unauthorized"})");
    log::SetMinLevel(log::Level::Info);
    // Without any entries the loop below would pass without having checked anything.
    ASSERT_FALSE(capture.Entries().empty());
    for (const log::Entry& entry : capture.Entries()) {
        EXPECT_EQ(entry.message.find("k9XzQ7wLmN3p"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("private-path"), std::string::npos) << entry.message;
        // Every request target begins its query with EIO=, so this finds a logged target even if
        // the other two values were cut off.
        EXPECT_EQ(entry.message.find("EIO="), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace engine::net
