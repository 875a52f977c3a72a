// The rival in the game's own program: headless, against the development back end, the
// autopilot flies a run (the tutorial already done) with the rival racing beside it. The rival
// must have been shot, have died and come back, the run must still end with exactly one score
// save and one distance save, and a second run of the same seed must draw the same rival ship
// and fly it along the same path.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;

/// Autopilot seconds the run must last at least with the rival in it. The autopilot's run is
/// ended by the corridor (obstacles thicken with distance) a little short of a minute.
constexpr double kMinimumFlight = 55.0;

using TempFolder = engine::testing::TempDir;

struct RivalRun {
    int status = -1;
    bool rivalSeen = false;
    int ship = -1;
    int hits = 0;
    int deaths = 0;
    int respawns = 0;
    double flown = 0.0;
    std::string path;
    bool finalSeen = false;
    int score = -1;
    int distance = -1;
    std::string printed;
};

RivalRun Play(const std::string& baseUrl, const fs::path& dataDir) {
    RivalRun run;
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = ORVAN_BINARY;
    launch.args = {"--headless", "--autoplay", "avoid",      "--scene",       "4", "--seed", "3",
                   "--server",   baseUrl,      "--data-dir", dataDir.string()};
    launch.quietStderr = true;
    if (!child.Start(launch)) {
        run.printed = child.Error();
        return run;
    }
    const std::vector<std::string> lines = child.ReadAllLines(std::chrono::seconds(150));
    run.status = child.Wait(std::chrono::seconds(10));
    if (run.status == -1) run.status = child.Stop();
    for (const std::string& line : lines) {
        run.printed += line + "\n";
        char path[64] = {0};
        if (std::sscanf(line.c_str(),
                        "rival ship %d hits %d deaths %d respawns %d flown %lf path %63s",
                        &run.ship, &run.hits, &run.deaths, &run.respawns, &run.flown, path) == 6) {
            run.rivalSeen = true;
            run.path = path;
        }
        if (std::sscanf(line.c_str(), "final score %d distance %d", &run.score, &run.distance) == 2)
            run.finalSeen = true;
    }
    return run;
}

class RivalRunTest : public integration::DevServerTest {};

TEST_F(RivalRunTest, TheRivalIsShotDiesAndReturnsAndTheSameSeedFliesItTheSameWay) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // The first start plays the tutorial and stores its completion mark.
    const RivalRun tutorial = Play(Server().BaseUrl(), folder.Path());
    ASSERT_TRUE(WIFEXITED(tutorial.status) && WEXITSTATUS(tutorial.status) == 0)
        << tutorial.printed;

    std::vector<RivalRun> runs;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Server().Control("POST", "/clear-log").status, 200);
        runs.push_back(Play(Server().BaseUrl(), folder.Path()));
        const RivalRun& run = runs.back();
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.printed;
        ASSERT_TRUE(run.rivalSeen) << run.printed;
        EXPECT_GE(run.ship, 0);
        EXPECT_GE(run.flown, kMinimumFlight) << run.printed;
        EXPECT_GE(run.hits, 1) << "the player's bullets never hit the rival\n" << run.printed;
        EXPECT_GE(run.deaths, 1) << run.printed;
        EXPECT_GE(run.respawns, 1) << run.printed;
        ASSERT_TRUE(run.finalSeen) << run.printed;

        const nlohmann::json saves =
            Server().Control("GET", "/log?kind=socket&event=reqSaveScore").body;
        ASSERT_TRUE(saves.is_array()) << saves.dump();
        int scoreSaves = 0;
        int distanceSaves = 0;
        for (const auto& entry : saves) {
            const nlohmann::json& payload = entry["payload"];
            if (payload.contains("nScore")) {
                ++scoreSaves;
                EXPECT_EQ(payload["nScore"], run.score);
            }
            if (payload.contains("nDistance")) {
                ++distanceSaves;
                EXPECT_EQ(payload["nDistance"], run.distance);
            }
        }
        EXPECT_EQ(scoreSaves, 1) << saves.dump();
        EXPECT_EQ(distanceSaves, 1) << saves.dump();
    }
    EXPECT_EQ(runs[0].ship, runs[1].ship);
    EXPECT_EQ(runs[0].path, runs[1].path);
    EXPECT_EQ(runs[0].score, runs[1].score);
}

}  // namespace
