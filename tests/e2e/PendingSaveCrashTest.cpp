// The game's own program killed (SIGKILL) at random moments around a score save that the back end
// has not acknowledged yet, then started again on the same data folder. However the kill falls,
// the back end ends with the killed run's score as the account's best, and once the save has been
// acknowledged the data folder keeps no pending save.
//
// The back end answers the run's score save with a failure, after a delay and without recording
// it: until the kill the save is first in flight, then failed, and either way only the copy kept
// in the data folder can bring the score to the server. The next start sends it again after
// connecting. In one case that start is killed too, while its resend waits for a reply that the
// back end never sends (it records the score, as a server that crashed before replying might):
// the save must still be kept, and the start after it sends it once more, which is harmless,
// since the back end keeps the best score.
//
// The moments come from a generator whose seed is printed; ORVAN_CRASH_SEED=N repeats them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// How long the back end holds its failure reply to the killed run's score save.
constexpr int kReplyDelayMs = 1500;
/// How long after the back end received the resend its sender is killed, at the latest.
constexpr int kResendWindowMs = 1200;
constexpr const char* kPendingKey = "pendingSaves";

struct CrashCase {
    const char* name;
    /// The kill falls in [killFromMs, killToMs) after the back end received the score save.
    int killFromMs;
    int killToMs;
    /// The first start after the kill is killed as well, while its resend awaits a reply.
    bool killTheResend;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

uint32_t BaseSeed() {
    static const uint32_t seed = [] {
        if (const char* text = std::getenv("ORVAN_CRASH_SEED"); text && *text)
            return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
        return static_cast<uint32_t>(std::random_device{}());
    }();
    return seed;
}

/// The game headless on `data`: an autoplayed run, or with no policy the main menu, where it
/// stays (connected) until it is stopped.
integration::ChildProcess::LaunchOptions Launch(const std::string& baseUrl, const fs::path& data,
                                                const char* policy) {
    integration::ChildProcess::LaunchOptions launch;
    launch.program = ORVAN_BINARY;
    launch.args = {"--headless", "--seed", "7", "--server", baseUrl, "--data-dir", data.string()};
    if (policy) {
        launch.args.insert(launch.args.end(), {"--autoplay", policy, "--scene", "4"});
    } else {
        launch.args.insert(launch.args.end(), {"--scene", "2", "--frames", "10000000"});
    }
    launch.quietStderr = true;
    return launch;
}

/// The score values of the saves kept in the data folder (the game must not be running).
std::vector<int> KeptScores(const fs::path& data) {
    engine::SqliteSettingsStore store(data / engine::SqliteSettingsStore::kFileName);
    std::vector<int> out;
    if (!store.HasKey(kPendingKey)) return out;
    const nlohmann::json kept =
        nlohmann::json::parse(store.GetString(kPendingKey), nullptr, /*allow_exceptions=*/false);
    if (!kept.is_object() || !kept.contains("saves") || !kept["saves"].is_array()) return out;
    for (const nlohmann::json& save : kept["saves"]) {
        if (save.value("kind", "") == "score" && save.contains("value") &&
            save["value"].is_number_integer())
            out.push_back(save["value"].get<int>());
    }
    return out;
}

bool PendingKeyPresent(const fs::path& data) {
    engine::SqliteSettingsStore store(data / engine::SqliteSettingsStore::kFileName);
    return store.HasKey(kPendingKey);
}

std::string Describe(int status) {
    if (status == -1) return "still running";
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "had already exited with " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

class PendingSaveCrashTest : public integration::DevServerTest,
                             public ::testing::WithParamInterface<CrashCase> {
protected:
    /// The score values of every score save the back end has received, in order.
    std::vector<int> ScoreSaves() {
        std::vector<int> out;
        const nlohmann::json log =
            Server().Control("GET", "/log?kind=socket&event=reqSaveScore").body;
        if (!log.is_array()) return out;
        for (const auto& entry : log) {
            const nlohmann::json& payload = entry["payload"];
            if (payload.is_object() && payload.contains("nScore") &&
                payload["nScore"].is_number_integer())
                out.push_back(payload["nScore"].get<int>());
        }
        return out;
    }

    /// Waits until the back end has received `count` score saves; false when `game` ended first
    /// (its remaining output is then in `output`) or the generous limit passed.
    bool AwaitScoreSaves(size_t count, integration::ChildProcess& game, std::string& output) {
        const auto limit = Clock::now() + 90s;
        while (Clock::now() < limit) {
            if (ScoreSaves().size() >= count) return true;
            const int status = game.Wait(0ms);
            if (status != -1) {
                for (const std::string& line : game.ReadAllLines(5s)) output += line + "\n";
                output += Describe(status) + "\n";
                return ScoreSaves().size() >= count;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    /// The back end's only user (a guest of the test's device).
    nlohmann::json TheUser() {
        const nlohmann::json users = Server().Control("GET", "/users").body;
        return users.is_array() && users.size() == 1 ? users[0] : nlohmann::json();
    }

    /// Sleeps until a moment drawn from [fromMs, toMs) after `start`, then kills `game`.
    /// Returns what the kill met.
    std::string KillAt(integration::ChildProcess& game, Clock::time_point start, int fromMs,
                       int toMs) {
        const int moment = std::uniform_int_distribution<int>(fromMs, toMs - 1)(moments_);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(moment));
        game.Signal(SIGKILL);
        const int status = game.Wait(20s);
        return "at " + std::to_string(moment) + " ms: " + Describe(status);
    }

    void SetUp() override {
        DevServerTest::SetUp();
        const uint32_t base = BaseSeed();
        const std::string name = GetParam().name;
        std::seed_seq seq(name.begin(), name.end());
        std::vector<uint32_t> mixed(1);
        seq.generate(mixed.begin(), mixed.end());
        moments_.seed(base ^ mixed[0]);
        std::printf("crash moments: seed %u (ORVAN_CRASH_SEED=%u repeats them)\n", base, base);
        RecordProperty("crash_seed", std::to_string(base));
    }

private:
    std::mt19937 moments_;
};

TEST_P(PendingSaveCrashTest, TheServerEndsWithTheKilledRunsScore) {
    const CrashCase& c = GetParam();
    engine::testing::TempDir data;

    // The run's score save: answered with a failure, late, and not recorded.
    ASSERT_EQ(Server()
                  .Control("POST", "/script",
                           {{"event", "reqSaveScore"}, {"code", 500}, {"errormessage", "busy"}})
                  .status,
              200);
    ASSERT_EQ(Server()
                  .Control("POST", "/ack",
                           {{"event", "reqSaveScore"}, {"delayMs", kReplyDelayMs}, {"times", 1}})
                  .status,
              200);

    int score = 0;
    {
        integration::ChildProcess game;
        ASSERT_TRUE(game.Start(Launch(Server().BaseUrl(), data.Path(), "idle"))) << game.Error();
        std::string output;
        ASSERT_TRUE(AwaitScoreSaves(1, game, output)) << "the run never reached its score save\n"
                                                      << output;
        const auto received = Clock::now();
        score = ScoreSaves().front();
        const std::string kill = KillAt(game, received, c.killFromMs, c.killToMs);
        std::printf("run with score %d killed %s\n", score, kill.c_str());
    }
    ASSERT_GT(score, 0);
    ASSERT_TRUE(TheUser().is_object()) << Server().Control("GET", "/users").body.dump();
    ASSERT_EQ(TheUser()["nHighScore"], 0) << "the refused save was not recorded";
    std::vector<int> kept = KeptScores(data.Path());
    ASSERT_THAT(kept, ::testing::Contains(score))
        << "the killed run's score save is kept in the data folder";

    size_t expectedSaves = 2;
    if (c.killTheResend) {
        // The next start sends the kept save again; the back end records it but never replies.
        ASSERT_EQ(
            Server()
                .Control("POST", "/ack", {{"event", "reqSaveScore"}, {"drop", true}, {"times", 1}})
                .status,
            200);
        integration::ChildProcess game;
        // It waits in the main menu.
        ASSERT_TRUE(game.Start(Launch(Server().BaseUrl(), data.Path(), nullptr))) << game.Error();
        std::string output;
        ASSERT_TRUE(AwaitScoreSaves(2, game, output)) << "no resend\n" << output;
        const auto received = Clock::now();
        ASSERT_EQ(ScoreSaves()[1], score) << "the kept save goes out first";
        const std::string kill = KillAt(game, received, 0, kResendWindowMs);
        std::printf("resend killed %s\n", kill.c_str());
        kept = KeptScores(data.Path());
        EXPECT_THAT(kept, ::testing::Contains(score))
            << "a save stays kept until the server acknowledges it";
        EXPECT_EQ(TheUser()["nHighScore"], score);
        expectedSaves = 3;
    }

    // A start that plays a short run (below the killed one's score) to its end: the kept save
    // goes out after connecting and is acknowledged before the run's own saves are.
    integration::ChildProcess game;
    ASSERT_TRUE(game.Start(Launch(Server().BaseUrl(), data.Path(), "wall"))) << game.Error();
    const std::vector<std::string> lines = game.ReadAllLines(180s);
    const int status = game.Wait(20s);
    std::string printed;
    for (const std::string& line : lines) printed += line + "\n";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n"
                                                               << printed;
    int ownScore = -1;
    for (const std::string& line : lines) {
        int s = 0;
        int d = 0;
        if (std::sscanf(line.c_str(), "final score %d distance %d", &s, &d) == 2) ownScore = s;
    }
    ASSERT_GE(ownScore, 0) << printed;
    ASSERT_LT(ownScore, score) << "the check below needs a lower score of its own";

    const std::vector<int> saves = ScoreSaves();
    EXPECT_EQ(std::count(saves.begin(), saves.end(), score),
              static_cast<std::ptrdiff_t>(expectedSaves))
        << "the killed run's save: refused, then sent again once per start";
    EXPECT_EQ(TheUser()["nHighScore"], score) << TheUser().dump();
    EXPECT_FALSE(PendingKeyPresent(data.Path())) << "every acknowledged save is forgotten";
}

INSTANTIATE_TEST_SUITE_P(KilledAroundAPendingSave, PendingSaveCrashTest,
                         ::testing::Values(CrashCase{"WhileTheSaveAwaitsItsReply", 0,
                                                     kReplyDelayMs - 200, false},
                                           CrashCase{"AroundTheFailureReply", kReplyDelayMs - 200,
                                                     kReplyDelayMs + 500, false},
                                           CrashCase{"AndAgainWhileTheResentSaveIsUnanswered", 0,
                                                     kReplyDelayMs + 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
