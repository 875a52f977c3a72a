// The game's own program, headless, against the development back end: started without a shell
// with a data folder of its own, it signs in, flies a run under the autopilot to game over and
// prints the scenes it loads and the run's result. The back end must then have received exactly
// one score save and one distance save, holding the printed values. A fresh data folder plays
// the tutorial first (and stores its completion mark); a folder that already holds the mark goes
// straight to the run.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTutorialKey = "tutorialCompleted";

/// A fresh, empty folder for one test's data; removed with everything in it afterwards.
using DataFolder = engine::testing::TempDir;

/// What the program printed and how it ended.
struct BinaryRun {
    std::string startError;
    int status = -1;
    std::vector<int> scenes;
    bool finalSeen = false;
    int score = -1;
    int distance = -1;
    /// The best score the last game-over screen showed.
    int best = -1;
    /// Every run's printed score and distance, in order.
    std::vector<std::pair<int, int>> results;
    std::vector<std::string> lines;
};

/// Runs the game headless under the autopilot until it exits by itself.
BinaryRun RunGame(const std::string& baseUrl, const fs::path& dataDir, const char* policy,
                  const std::vector<std::string>& extraArgs = {}) {
    BinaryRun run;
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = ORVAN_BINARY;
    launch.args = {"--headless", "--autoplay", policy, "--scene", "4", "--seed", "7"};
    launch.args.insert(launch.args.end(), {"--server", baseUrl, "--data-dir", dataDir.string()});
    launch.args.insert(launch.args.end(), extraArgs.begin(), extraArgs.end());
    launch.quietStderr = true;
    if (!child.Start(launch)) {
        run.startError = child.Error();
        return run;
    }
    run.lines = child.ReadAllLines(std::chrono::seconds(90));
    run.status = child.Wait(std::chrono::seconds(10));
    if (run.status == -1) run.status = child.Stop();
    for (const std::string& line : run.lines) {
        int a = 0;
        int b = 0;
        int best = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "scene %d%c", &a, &rest) == 1) {
            run.scenes.push_back(a);
        } else if (std::sscanf(line.c_str(), "final score %d distance %d best %d%c", &a, &b,
                               &best, &rest) == 3) {
            run.finalSeen = true;
            run.score = a;
            run.distance = b;
            run.best = best;
            run.results.emplace_back(a, b);
        }
    }
    return run;
}

std::string Printed(const BinaryRun& run) {
    std::string out;
    for (const std::string& line : run.lines) out += line + "\n";
    return out;
}

/// The settings key as the program stored it in the folder; -1 when it is absent.
int StoredTutorialMark(const fs::path& dataDir) {
    engine::SqliteSettingsStore store(dataDir / engine::SqliteSettingsStore::kFileName);
    return store.HasKey(kTutorialKey) ? store.GetInt(kTutorialKey, -1) : -1;
}

class BinaryRunTest : public integration::DevServerTest {
protected:
    /// Plays one run in `dataDir` and checks what it printed and what the back end received.
    BinaryRun PlayAndCheck(const fs::path& dataDir) {
        EXPECT_EQ(Server().Control("POST", "/clear-log").status, 200);
        const BinaryRun run = RunGame(Server().BaseUrl(), dataDir, "idle");
        EXPECT_EQ(run.startError, "");
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
            << "status " << run.status << "\n"
            << Printed(run);

        // The run scene once, then the game-over scene once.
        const auto count = [&](int scene) {
            return std::count(run.scenes.begin(), run.scenes.end(), scene);
        };
        EXPECT_EQ(count(4), 1) << Printed(run);
        EXPECT_EQ(count(5), 1) << Printed(run);
        const auto run4 = std::find(run.scenes.begin(), run.scenes.end(), 4);
        EXPECT_NE(std::find(run4, run.scenes.end(), 5), run.scenes.end()) << Printed(run);

        EXPECT_TRUE(run.finalSeen) << Printed(run);
        EXPECT_GT(run.distance, 0);

        const nlohmann::json saves =
            Server().Control("GET", "/log?kind=socket&event=reqSaveScore").body;
        EXPECT_TRUE(saves.is_array()) << saves.dump();
        int scoreSaves = 0;
        int distanceSaves = 0;
        for (const auto& entry : saves.is_array() ? saves : nlohmann::json::array()) {
            const nlohmann::json& payload = entry["payload"];
            if (payload.contains("nScore")) {
                ++scoreSaves;
                EXPECT_EQ(payload["nScore"], run.score) << saves.dump();
            }
            if (payload.contains("nDistance")) {
                ++distanceSaves;
                EXPECT_EQ(payload["nDistance"], run.distance) << saves.dump();
            }
        }
        EXPECT_EQ(scoreSaves, 1) << saves.dump();
        EXPECT_EQ(distanceSaves, 1) << saves.dump();
        EXPECT_EQ(saves.size(), 2u) << saves.dump();
        return run;
    }
};

TEST_F(BinaryRunTest, FreshDataFolderPlaysTheTutorialThenTheRun) {
    DataFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    PlayAndCheck(folder.Path());
    EXPECT_EQ(StoredTutorialMark(folder.Path()), 1) << "the tutorial was not completed";
}

TEST_F(BinaryRunTest, SeededDataFolderGoesStraightToTheRun) {
    DataFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // The first start makes the folder's settings and device identity and plays the tutorial.
    const BinaryRun first = RunGame(Server().BaseUrl(), folder.Path(), "idle");
    ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << Printed(first);
    ASSERT_EQ(StoredTutorialMark(folder.Path()), 1);

    const BinaryRun second = PlayAndCheck(folder.Path());
    EXPECT_EQ(StoredTutorialMark(folder.Path()), 1);
    // The second start fetched the user details: its game-over shows the best of both runs.
    EXPECT_EQ(first.best, first.score) << Printed(first);
    EXPECT_EQ(second.best, std::max(first.score, second.score)) << Printed(second);
}

TEST_F(BinaryRunTest, PlaysAgainFromTheGameOverScreenThenEndsInTheMenu) {
    DataFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_EQ(Server().Control("POST", "/clear-log").status, 200);
    const BinaryRun run = RunGame(Server().BaseUrl(), folder.Path(), "wall", {"--runs", "3"});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << Printed(run);

    // Three runs, each followed by its game-over scene, the second and third started from the
    // game-over screen; then the main menu, where the game ends.
    const auto count = [&](int scene) {
        return std::count(run.scenes.begin(), run.scenes.end(), scene);
    };
    EXPECT_EQ(count(4), 3) << Printed(run);
    EXPECT_EQ(count(5), 3) << Printed(run);
    ASSERT_FALSE(run.scenes.empty());
    EXPECT_EQ(run.scenes.back(), 2) << Printed(run);
    ASSERT_EQ(run.results.size(), 3u) << Printed(run);

    // Every run's score and distance reached the back end, in the order of the runs.
    const nlohmann::json saves =
        Server().Control("GET", "/log?kind=socket&event=reqSaveScore").body;
    std::vector<int> scores;
    std::vector<int> distances;
    for (const auto& entry : saves.is_array() ? saves : nlohmann::json::array()) {
        const nlohmann::json& payload = entry["payload"];
        if (payload.contains("nScore")) scores.push_back(payload["nScore"]);
        if (payload.contains("nDistance")) distances.push_back(payload["nDistance"]);
    }
    std::vector<int> printedScores;
    std::vector<int> printedDistances;
    for (const auto& [score, distance] : run.results) {
        printedScores.push_back(score);
        printedDistances.push_back(distance);
    }
    EXPECT_EQ(scores, printedScores) << saves.dump();
    EXPECT_EQ(distances, printedDistances) << saves.dump();
}

// ---- The start-up and sign-in screens, played through the widgets by a UI script.

/// Writes a UI script into the folder and returns the flags that play it.
std::vector<std::string> Script(const fs::path& folder, const std::string& name,
                                const std::string& steps, const std::string& controlUrl) {
    const fs::path file = folder / (name + ".ui");
    std::ofstream(file) << steps;
    return {"--ui-script", file.string(), "--control", controlUrl};
}

/// The REST sign-ins the back end received, as their field lists.
std::vector<nlohmann::json> SignIns(integration::DevServer& server) {
    std::vector<nlohmann::json> out;
    const nlohmann::json log = server.Control("GET", "/log?kind=rest").body;
    for (const auto& entry : log.is_array() ? log : nlohmann::json::array())
        out.push_back(entry["fields"]);
    return out;
}

bool SignedInWithEmail(const nlohmann::json& fields, const std::string& email) {
    return fields.dump().find(email) != std::string::npos;
}

class SignInBinaryTest : public integration::DevServerTest {
protected:
    std::string ControlUrl() {
        return "http://127.0.0.1:" + std::to_string(Server().ControlPort()) + "/";
    }
    /// Plays a UI script from scene 0, then the run under the idle autopilot.
    BinaryRun Play(const fs::path& dataDir, const std::string& name, const std::string& steps) {
        BinaryRun run = RunGame(Server().BaseUrl(), dataDir, "idle",
                                Script(dataDir, name, steps, ControlUrl()));
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << Printed(run);
        EXPECT_TRUE(run.finalSeen) << Printed(run);
        return run;
    }
    static constexpr const char* kEmailSignIn =
        "wait Screen_Selectmode\n"
        "click btn_OrvanID\n"
        "wait Screen_LoadOrvanProfile\n"
        "click btn_LoginWithOrvanID\n"
        "wait Screen_LoadingLoginOTP\n"
        "type inp_Email  pilot@example.com\n"
        "toggle tgl_Terms on\n"
        "click btn_SubmitEmail\n"
        "wait OtpPanel\n"
        "otp inp_OTP pilot@example.com\n"
        "click btn_Login\n";
};

TEST_F(SignInBinaryTest, GuestOnAFreshDeviceGoesFromTheSplashToTheMenuAndTheRun) {
    DataFolder folder;
    const BinaryRun run = RunGame(Server().BaseUrl(), folder.Path(), "idle", {});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << Printed(run);
    EXPECT_EQ(run.scenes, (std::vector<int>{0, 1, 2, 3, 4, 5, 2})) << Printed(run)
        << "splash, loading, menu, gameplay loading, the run, game over, back to the menu";
    const nlohmann::json asked =
        Server().Control("GET", "/log?kind=socket&event=reqUserData").body;
    EXPECT_EQ(asked.size(), 1u) << "the loading screen fetched the user details once";
    EXPECT_EQ(run.best, run.score);
}

TEST_F(SignInBinaryTest, AccountByEmailAndOneTimePassword) {
    DataFolder folder;
    Play(folder.Path(), "email", kEmailSignIn);
    const auto signIns = SignIns(Server());
    ASSERT_EQ(signIns.size(), 2u) << "the device signs in again once the password is accepted";
    EXPECT_FALSE(SignedInWithEmail(signIns[0], "pilot@example.com"));
    EXPECT_TRUE(SignedInWithEmail(signIns[1], "pilot@example.com")) << signIns[1].dump();
}

TEST_F(SignInBinaryTest, StoredAccountChosenFromTheList) {
    DataFolder folder;
    Play(folder.Path(), "email", kEmailSignIn);
    {
        // The device forgets how it signed in (the settings are cleared); the back end still
        // knows its account.
        engine::SqliteSettingsStore store(folder.Path() / engine::SqliteSettingsStore::kFileName);
        store.DeleteKey("LoginMode");
        store.DeleteKey("emailid");
    }
    ASSERT_EQ(Server().Control("POST", "/clear-log").status, 200);
    Play(folder.Path(), "list",
         "wait Screen_Selectmode\n"
         "click btn_OrvanID\n"
         "wait Item_OrvanIDDetails\n"
         "expect lbl_email pilot@example.com\n"
         "click Item_OrvanIDDetails\n"
         "wait Screen_GameLoading\n");
    const auto signIns = SignIns(Server());
    ASSERT_EQ(signIns.size(), 2u);
    EXPECT_TRUE(SignedInWithEmail(signIns[1], "pilot@example.com")) << signIns[1].dump();
}

struct DownCase {
    const char* name;
    const char* rest;  // what the back end answers the first sign-in
    const char* message;
};

class ServerDownTest : public SignInBinaryTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(ServerDownTest, RetryAfterTheServerIsBackGoesOn) {
    const DownCase& c = GetParam();
    ASSERT_EQ(Server().Control("POST", "/rest", nlohmann::json::parse(c.rest)).status, 200);
    DataFolder folder;
    const BinaryRun run = Play(folder.Path(), "down",
                               std::string("wait Screen_AttentionErrorPopup\n"
                                           "expect lbl_title Server Error\n"
                                           "expect lbl_message ") +
                                   c.message +
                                   "\n"
                                   "expect btn_Button1 Retry\n"
                                   "click btn_Button1\n"
                                   "wait Screen_Selectmode\n"
                                   "click btn_Guest\n");
    const auto count = [&](int scene) { return std::count(run.scenes.begin(), run.scenes.end(), scene); };
    EXPECT_EQ(count(1), 2) << "Retry reloads the loading scene";
    EXPECT_EQ(SignIns(Server()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ServerDownTest,
    ::testing::Values(DownCase{"NoResponse", R"({"close":true})", "Server Error = 400"},
                      DownCase{"Http500", R"({"status":500})", "Server Error = 500"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
