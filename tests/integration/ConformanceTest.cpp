// One scenario, two clients: the engine's Socket.IO client and the official JavaScript client
// (conformance_client.js, socket.io-client of the server's version) run it against the same
// server, and must report the same events, acknowledgements and disconnections in the same
// order.

#include "engine/net/SocketIoClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/PollUntil.h"
#include "integration/DevServerTest.h"

namespace {

using engine::net::SocketIoAck;
using engine::net::SocketIoClient;
using engine::net::SocketIoOptions;
using engine::net::testing::PollFor;
using engine::net::testing::PollUntil;
using nlohmann::json;
using std::chrono::milliseconds;

// Plays the scenario through the engine's client and turns each callback into a line of text in
// lines_. Every step waits for its expected line before the next begins. A wait that fails ends
// the run early with a "timed out" line, so the final comparison shows how far it got.
class OurScenario {
public:
    OurScenario(integration::DevServer& server, const integration::DevServer::Identity& identity)
        : server_(server), identity_(identity) {}

    std::vector<std::string> Run() {
        // A refused connection: reported, and not retried.
        {
            // Lives in its own block, so it is destroyed before the second socket is made; both
            // write to the same log.
            auto refused = MakeSocket("not-the-token");
            Open(*refused);
            if (!WaitFor("error unauthorized")) return lines_;
            // Reconnection is on with a delay of 100 ms, so 300 ms of polling gives an unwanted
            // retry time to show up in the log.
            PollFor(milliseconds(300));
        }

        auto socket = MakeSocket(identity_.token);
        Open(*socket);
        if (!WaitFor("connect")) return lines_;

        server_.Control("POST", "/script",
                        {{"event", "reqEcho"},
                         {"reply", {{"success", 1}, {"errormessage", ""}, {"list", {3, 1}}}}});
        EmitWithAck(*socket, "reqEcho", {{"nScore", 12}}, milliseconds(5000));
        // The line must match to the character. json objects keep their keys sorted and dump()
        // adds no blanks, so "errormessage" comes first although the script names "success" first;
        // the outer brackets are the list of acknowledgement arguments.
        if (!WaitFor(R"(ack reqEcho [{"errormessage":"","list":[3,1],"success":1}])")) {
            return lines_;
        }

        server_.Control("POST", "/ack", {{"event", "reqDrop"}, {"drop", true}, {"times", 1}});
        // The server is told to drop this acknowledgement, so the 300 ms have to run out and
        // produce the error line.
        EmitWithAck(*socket, "reqDrop", json::object(), milliseconds(300));
        if (!WaitFor("ack-error reqDrop operation has timed out")) return lines_;

        server_.Control("POST", "/push",
                        {{"event", "leaderboardupdate"},
                         {"payload",
                          {{"success", 1},
                           {"leader_board_list", json::array({{{"rank", 1}, {"sName", "A"}}})}}}});
        server_.Control("POST", "/push", {{"event", "bare"}});
        // Waiting for the second push alone is enough here: the leaderboard line and its place
        // before this one are checked when the two logs are compared. A push without payload
        // arrives as json null, hence the "null".
        if (!WaitFor("event bare null")) return lines_;

        server_.Control("POST", "/disconnect-all", {{"transport", true}});
        // The cursor is already past the first "connect", so only a new connection can satisfy
        // this wait. Nothing calls Open() here: the client has to reconnect by itself.
        if (!WaitFor("connect")) return lines_;

        server_.Control("POST", "/disconnect-all", {{"transport", false}});
        if (!WaitFor("disconnect io server disconnect")) return lines_;
        // After a disconnect ordered by the server a Socket.IO client does not reconnect on its
        // own. The pause lets a wrong retry be logged, and is why Open() is called by hand below.
        PollFor(milliseconds(300));

        server_.Control("POST", "/script", {{"event", "reqQueued"}, {"reply", "queued reply"}});
        // Emitted while disconnected, so the client has to hold the event and send it once Open()
        // has connected.
        EmitWithAck(*socket, "reqQueued", {{"early", true}}, milliseconds(5000));
        Open(*socket);
        if (!WaitFor(R"(ack reqQueued ["queued reply"])")) return lines_;

        server_.Control("POST", "/ack", {{"event", "reqSlow"}, {"delayMs", 2000}, {"times", 1}});
        EmitWithAck(*socket, "reqSlow", json::object(), milliseconds(5000));
        // Gives the event time to leave before the disconnect. At about 50 ms neither the reply,
        // delayed by 2000 ms, nor the time-out of 5000 ms can have come, so the disconnection
        // decides the outcome.
        PollFor(milliseconds(50));
        socket->Disconnect();
        PollFor(milliseconds(300));
        // Marks a run that went through every step. The return copies lines_ before the socket is
        // destroyed, so whatever a callback might add during destruction isn't part of the result.
        lines_.push_back("end");
        return lines_;
    }

private:
    std::unique_ptr<SocketIoClient> MakeSocket(const std::string& token) {
        SocketIoOptions options;
        options.transports = {"websocket"};
        options.reconnection = true;
        options.reconnectionAttempts = 10;
        // With the delay and its maximum equal, the wait between attempts cannot grow, which keeps
        // reconnection well inside the limit of WaitFor().
        options.reconnectionDelay = options.reconnectionDelayMax = milliseconds(100);
        options.timeout = milliseconds(10000);
        // The handlers must be attached before anything can happen, so connecting is left to
        // Open().
        options.autoConnect = false;
        options.query = {{"iUserId", identity_.userId}, {"sAuthToken", token}};
        auto socket = std::make_unique<SocketIoClient>(server_.BaseUrl() + "socket.io/", options);
        socket->OnConnecting([this] { lines_.push_back("connecting"); });
        socket->OnConnect([this](const std::string&) { lines_.push_back("connect"); });
        socket->OnDisconnect(
            [this](const std::string& reason) { lines_.push_back("disconnect " + reason); });
        socket->OnError(
            [this](const std::string& message) { lines_.push_back("error " + message); });
        for (const char* event : {"leaderboardupdate", "bare"}) {
            socket->On(event, [this, name = std::string(event)](const json& payload) {
                lines_.push_back("event " + name + " " + payload.dump());
            });
        }
        return socket;
    }

    void Open(SocketIoClient& socket) { socket.Open(); }

    void EmitWithAck(SocketIoClient& socket, const std::string& event, const json& payload,
                     milliseconds timeout) {
        socket.Emit(
            event, payload,
            [this, event](const SocketIoAck& ack) {
                if (ack.acknowledged)
                    lines_.push_back("ack " + event + " " + ack.args.dump());
                else
                    lines_.push_back("ack-error " + event + " " + ack.error);
            },
            timeout);
    }

    // Waits until `line` appears after the line that the previous wait found.
    bool WaitFor(const std::string& line) {
        const bool seen = PollUntil(
            [&] {
                auto found = std::find(lines_.begin() + long(cursor_), lines_.end(), line);
                if (found == lines_.end()) return false;
                // A line found at index 4 moves the cursor to 5, so one line cannot satisfy two
                // waits. Lines skipped on the way stay in lines_ and still count in the
                // comparison.
                cursor_ = size_t(found - lines_.begin()) + 1;
                return true;
            },
            std::chrono::seconds(10));
        if (!seen) lines_.push_back("timed out waiting for: " + line);
        return seen;
    }

    integration::DevServer& server_;
    integration::DevServer::Identity identity_;
    std::vector<std::string> lines_;
    size_t cursor_ = 0;
};

std::vector<std::string> RunOfficialClient(integration::DevServer& server,
                                           const integration::DevServer::Identity& identity) {
    integration::ChildProcess node;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = "node";
    launch.args = {std::string(ORVAN_SOURCE_DIR) + "/tests/integration/conformance_client.js"};
    launch.env = {{"ORVAN_DEVSERVER_DIR", ORVAN_DEVSERVER_DIR},
                {"ORVAN_BASE_URL", server.BaseUrl()},
                {"ORVAN_CONTROL_PORT", std::to_string(server.ControlPort())},
                {"ORVAN_USER_ID", identity.userId},
                {"ORVAN_TOKEN", identity.token}};
    // The failure is returned as the log's only line, so the test's check for "end" fails and
    // prints the reason.
    if (!node.Start(launch)) return {"cannot start node: " + node.Error()};
    std::vector<std::string> lines = node.ReadAllLines(std::chrono::seconds(60));
    // The exit status is ignored, since the log tells whether the run completed. Should node still
    // be running after this, the destructor of ChildProcess stops it.
    node.Wait(std::chrono::seconds(5));
    return lines;
}

class ConformanceTest : public integration::DevServerTest {};

TEST_F(ConformanceTest, SameScenarioSameEventsAsTheOfficialClient) {
    const auto identity = Server().SignIn("device-conformance");
    ASSERT_TRUE(identity);

    const std::vector<std::string> official = RunOfficialClient(Server(), *identity);
    ASSERT_FALSE(official.empty());
    // A truncated reference would make the comparison below meaningless, so the test stops here
    // unless the official run reached its end.
    ASSERT_EQ(official.back(), "end") << "the official client's run did not complete:\n"
                                      << ::testing::PrintToString(official);

    // The second run follows a reset and signs in anew, so it doesn't lean on the identity or
    // scripted replies of the first.
    ASSERT_TRUE(Server().Reset());
    const auto again = Server().SignIn("device-conformance");
    ASSERT_TRUE(again);
    const std::vector<std::string> ours = OurScenario(Server(), *again).Run();

    EXPECT_EQ(ours, official);
    // The scenario reached every kind of outcome it is meant to compare.
    for (const char* landmark :
         {"error unauthorized", "disconnect transport close", "disconnect io server disconnect",
          "ack-error reqDrop operation has timed out", "disconnect io client disconnect",
          "ack-error reqSlow socket has been disconnected"}) {
        EXPECT_NE(std::find(official.begin(), official.end(), landmark), official.end())
            << landmark << " missing from " << ::testing::PrintToString(official);
    }
}

}  // namespace
