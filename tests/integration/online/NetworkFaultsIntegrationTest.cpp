// The faults of a poor network and of a back end that differs a little from ours, against the
// real development back end: a refused port, a reply field of another kind, and the server
// stopped for 5 s and for 60 s while a run ends (its saves land once it is back, none twice).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "integration/DevServer.h"
#include "integration/online/OnlineIntegrationSupport.h"
#include "online/PendingSaves.h"
#include "online/RequestFailure.h"
#include "online/UserScoreSaveEmit.h"

namespace {

using online_integration::OnlineApp;

// No server is started here: the port is only known to be unused, so the connection itself is
// refused. The failure carries both a kind and the number 400, and the log must show the wording
// rather than that number.
TEST(NetworkFaultsTest, RefusedPortCouldNotReachTheServer) {
    const int port = integration::UnusedLoopbackPort();
    OnlineApp app("http://127.0.0.1:" + std::to_string(port) + "/");
    std::optional<game::FailureCode> failure;
    app.rest->DeviceLogin([&](const game::FailureCode& f) { failure = f; });
    ASSERT_TRUE(app.StepUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->kind, game::FailureKind::Unreachable);
    EXPECT_EQ(failure->code, 400) << "callers that rely on the number keep it";
    EXPECT_EQ(failure->Describe(), "could not reach the server");
    EXPECT_TRUE(app.h.log().Contains("could not reach the server", engine::log::Level::Warning));
    EXPECT_TRUE(app.LogLacks("code 400"));
}

// Each test runs its own server process on a private users file, so it can kill the server and
// bring it back. The port is kept because the app's address is built from it once, in SetUp.
class DevServerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, such as
        // "TheRunsSavesLandOnceTheServerIsBackAndNoneTwice/5Seconds", which would read as a
        // directory in the path below.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        users = (std::filesystem::temp_directory_path() /
                 ("orvan-faults-" + std::to_string(::getpid()) + "-" + name + ".json"))
                    .string();
        // Files left by an earlier run under the same process id would bring back old users, and
        // TheUser() needs exactly one.
        std::filesystem::remove(users);
        std::filesystem::remove(users + ".tokens");
        server = std::make_unique<integration::DevServer>(
            std::vector<std::string>{"--users", users});
        ASSERT_TRUE(server->Running()) << server->StartError();
        port = server->Port();
        app = std::make_unique<OnlineApp>(server->BaseUrl());
        // Set after the OnlineApp constructor, which puts its own 600 s in requestTimeout. A wait
        // ended only by that time-out would need 36,000 frames of 1/60 s, over 36 s of wall time,
        // and StepUntil gives up after 15 s; 3 s needs 180 frames.
        app->sockets->reconnectBackoff = {1.f, 2.f};
        app->sockets->requestTimeout = 3.f;
        ASSERT_TRUE(app->SignIn());
        ASSERT_TRUE(app->Connect());
    }
    void TearDown() override {
        // The client goes before its server, and the files go last, once the server that uses them
        // is gone.
        app.reset();
        server.reset();
        std::filesystem::remove(users);
        std::filesystem::remove(users + ".tokens");
    }
    /// The server again on the same port and users file (its tokens survive).
    void Restart() {
        // The new server is constructed before the assignment destroys the old one, so the old
        // process must already have been killed or the port is still taken.
        server = std::make_unique<integration::DevServer>(
            std::vector<std::string>{"--port", std::to_string(port), "--users", users});
        ASSERT_TRUE(server->Running()) << server->StartError();
        ASSERT_EQ(server->Port(), port);
    }
    // Counts requests, not results, so a save sent twice shows here even if the stored score looks
    // right.
    nlohmann::json SavesSeenByTheServer() {
        return server->Control("GET", "/log?kind=socket&event=reqSaveScore").body;
    }
    // Gives null JSON unless there is exactly one user; a field read from it is then null, and the
    // caller's comparison fails instead of crashing. The local `users` hides the path member.
    nlohmann::json TheUser() {
        const nlohmann::json users = server->Control("GET", "/users").body;
        return users.is_array() && users.size() == 1 ? users[0] : nlohmann::json();
    }

    std::string users;
    std::unique_ptr<integration::DevServer> server;
    std::unique_ptr<OnlineApp> app;
    int port = 0;
};

// The server is told to put 0.5 where the reply normally has a whole number. The save must still
// count as done, since failing it would report a stored score as lost.
TEST_F(DevServerRunTest, SaveReplyWithAnUnusedFieldOfAnotherKindSucceeds) {
    ASSERT_EQ(server
                  ->Control("POST", "/reply-field",
                            {{"event", "reqSaveScore"}, {"path", "response.nCoinEarned"},
                             {"value", 0.5}})
                  .status,
              200);
    int saved = 0;
    std::optional<std::string> failed;
    app->sockets->userScoreSaveEmit->Emit(
        1234, [&](const game::ScoreDetail&) { ++saved; },
        [&](const game::FailureText& f) { failed = f.Describe(); });
    // Waits for either callback, so a failure ends the test at once with its text instead of
    // running out the limit.
    ASSERT_TRUE(app->StepUntil([&] { return saved > 0 || failed.has_value(); }));
    EXPECT_EQ(saved, 1) << (failed ? *failed : "");
    EXPECT_TRUE(app->h.log().Contains("response.nCoinEarned: expected a whole number"))
        << "noted in one debug line";
}

TEST_F(DevServerRunTest, RefusedTokenSignsInAgainOverRestThenConnects) {
    const std::string oldToken = app->rest->GetAccessToken();
    ASSERT_EQ(server->Control("POST", "/revoke-tokens", {{"disconnect", true}}).status, 200);
    // The drop has to be seen first; otherwise the next wait would be met by the old connection.
    ASSERT_TRUE(app->StepUntil([&] { return !app->sockets->isConnected; }));
    // Frames of 0.1 s pass the back-offs of 1 s and 2 s in 10 and 20 frames.
    ASSERT_TRUE(app->StepUntil([&] { return app->sockets->isConnected; },
                               std::chrono::seconds(20), 0.1));
    EXPECT_NE(app->rest->GetAccessToken(), oldToken) << "a new REST sign-in";
    EXPECT_TRUE(app->h.log().Contains("the server refused the token; signing in again"));
    const nlohmann::json logins = server->Control("GET", "/log?kind=rest").body;
    ASSERT_TRUE(logins.is_array());
    EXPECT_EQ(logins.size(), 2u) << "the first sign-in and the one after the refusal";
}

// The parameter is the outage in seconds of engine time. WithParamInterface is used because the
// fixture already derives from Test, and TestWithParam would add a second Test base.
class ServerOutageTest : public DevServerRunTest,
                         public ::testing::WithParamInterface<double> {};

TEST_P(ServerOutageTest, TheRunsSavesLandOnceTheServerIsBackAndNoneTwice) {
    const double outage = GetParam();
    auto& object = engine::GameObject::Create("Run");
    auto& keeper = object.AddComponent<game::ScoreManager>();
    game::GameplayManager* run = &object.AddComponent<game::GameplayManager>();
    app->StepFor(0.1);  // the run controller starts, clearing the score
    keeper.score = 4321.f;
    server->Kill();
    // With frames of 1 ms and at least 1 ms of sleep after each, engine time cannot run ahead of
    // the wall clock while the socket notices the drop.
    ASSERT_TRUE(app->StepUntil([&] { return !app->sockets->isConnected; },
                               std::chrono::seconds(10), 0.001));
    run->SaveScoreEmit();
    run->SaveDistanceEmit();
    // SaveFailed() is read only after neither save is pending, so both outcomes are in.
    ASSERT_TRUE(app->StepUntil([&] { return !game::GameplayManager::lastRun.SavesPending(); }));
    EXPECT_TRUE(game::GameplayManager::lastRun.SaveFailed()) << "the server is away";
    EXPECT_EQ(game::PendingSaves::Entries().size(), 2u) << "both kept";

    // 60 s of outage is 600 frames of 0.1 s, so it costs well under the real minute.
    app->StepFor(outage, 0.1);
    EXPECT_FALSE(app->sockets->isConnected);
    Restart();
    // Short frames: each back-off attempt must have the wall-clock time to connect.
    ASSERT_TRUE(app->StepUntil([&] { return game::PendingSaves::Entries().empty(); },
                               std::chrono::seconds(30), 0.01))
        << "the kept saves went out once the connection was back";
    EXPECT_TRUE(app->sockets->isConnected);
    // Leaves time for a repeated save to reach the log: 5 s is longer than the request time-out of
    // 3 s and either back-off.
    app->StepFor(5.0, 0.1);
    const nlohmann::json saves = SavesSeenByTheServer();
    ASSERT_TRUE(saves.is_array());
    ASSERT_EQ(saves.size(), 2u) << saves.dump();
    // The score was emitted before the distance, and the kept saves must go out in that same
    // order.
    EXPECT_EQ(saves[0]["payload"], (nlohmann::json{{"nScore", 4321}}));
    EXPECT_EQ(saves[1]["payload"]["nDistance"], game::GameplayManager::lastRun.distance);
    EXPECT_EQ(TheUser()["nHighScore"], 4321);
}

// The cast turns 5.0 into "5Seconds", as test names may not contain a dot. Values that differ only
// in their fraction would get the same name, which gtest rejects.
INSTANTIATE_TEST_SUITE_P(Outages, ServerOutageTest, ::testing::Values(5.0, 60.0),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "Seconds";
                         });

}  // namespace
