// The real program refuses to start on data it cannot use: with one damaged data asset (or a
// device identifier it cannot read) it prints the problem once, enters no scene, and ends with
// a non-zero status within a second and 100 MB. `--check-data` checks the same files without
// starting the game.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/DamagedAssets.h"
#include "content/DataAssetCheck.h"
#include "engine/store/AssetFolder.h"
#include "engine/store/FileHelpers.h"
#include "engine/store/TempDir.h"
#include "engine/util/DataAsset.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using game::content::DataAssetCheck;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

/// How a run of the program ended.
struct ProgramRun {
    int status = -1;
    double seconds = 0.0;
    /// User and system time of the program: what it spent itself, however busy the machine.
    double cpuSeconds = 0.0;
    long maxRssKb = 0;
    std::string out;
    std::string err;
};

/// Runs the program with `args`, its output and errors into files, and waits for it (at most
/// 20 s, then it is killed), with the resources it used.
ProgramRun RunProgram(const std::vector<std::string>& args, const fs::path& scratch) {
    ProgramRun run;
    const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{ORVAN_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, ORVAN_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << ORVAN_BINARY;
        return run;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        ::usleep(2000);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = status;
    run.maxRssKb = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.out = engine::testing::ReadAll(out);
    run.err = engine::testing::ReadAll(err);
    return run;
}

/// An asset folder under `root`: a copy of the game's data folder, and its sprites.
fs::path CopyAssets(const fs::path& root) {
    const fs::path data = root / "data";
    fs::create_directory(data);
    damaged::CopyShipped(data);
    fs::create_directory_symlink(engine::AssetFolder::Root() / "sprites", root / "sprites");
    return data;
}

bool EnteredAScene(const std::string& out) {
    return out.find("scene ") != std::string::npos;
}

class StartupRefusalTest : public ::testing::TestWithParam<damaged::Case> {};

TEST_P(StartupRefusalTest, RefusesBeforeAnySceneWithTheMessageOnce) {
    const damaged::Case& c = GetParam();
    TempDir assets, dataDir, scratch;
    const fs::path data = CopyAssets(assets.Path());
    damaged::WriteDamaged(c, data);

    const ProgramRun run =
        RunProgram({"--headless", "--frames", "5", "--assets", assets.Path().string(), "--data-dir",
                    dataDir.Path().string()},
                   scratch.Path());
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), DataAssetCheck::kExitRefused) << run.err;
    EXPECT_FALSE(EnteredAScene(run.out)) << run.out;
    EXPECT_EQ(Count(run.err, c.message), 1u) << run.err;
    EXPECT_NE(run.err.find((data / c.file).string()), std::string::npos) << run.err;
    // Within a second of its own time; the wall clock gets room for a machine busy with other
    // tests.
    EXPECT_LT(run.cpuSeconds, 1.0);
    EXPECT_LT(run.seconds, 5.0);
    EXPECT_LT(run.maxRssKb, 100 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Variants, StartupRefusalTest, ::testing::ValuesIn(damaged::All()),
                         [](const auto& info) { return info.param.name; });

TEST(CheckDataTest, ChecksTheFilesWithoutStartingTheGame) {
    TempDir scratch, assets;
    ProgramRun good = RunProgram({"--check-data"}, scratch.Path());
    ASSERT_TRUE(WIFEXITED(good.status));
    EXPECT_EQ(WEXITSTATUS(good.status), 0) << good.out << good.err;
    EXPECT_NE(good.out.find("all pass"), std::string::npos) << good.out;
    EXPECT_FALSE(EnteredAScene(good.out));

    const fs::path data = CopyAssets(assets.Path());
    std::ofstream(data / "world.json", std::ios::trunc) << "{\"templates\": ";
    std::ofstream(data / "tutorial.json", std::ios::trunc) << "[]";
    ProgramRun bad =
        RunProgram({"--check-data", "--assets", assets.Path().string()}, scratch.Path());
    ASSERT_TRUE(WIFEXITED(bad.status));
    EXPECT_EQ(WEXITSTATUS(bad.status), DataAssetCheck::kExitRefused);
    EXPECT_EQ(Count(bad.out, "world.json: not valid JSON"), 1u) << bad.out;
    EXPECT_EQ(Count(bad.out, "tutorial.json: (top level): expected an object, found a list"), 1u)
        << bad.out;
    EXPECT_NE(bad.out.find("2 refused"), std::string::npos) << bad.out;
    EXPECT_FALSE(EnteredAScene(bad.out));
}

// A device identifier that exists but cannot be read may hold the device's account: the game
// stops instead of writing a new one over it.
TEST(DeviceIdRefusalTest, AnUnreadableIdentifierStopsTheStartAndIsLeftAsItIs) {
    TempDir data, scratch;
    fs::create_directory(data.Path() / "device-id");
    std::ofstream(data.Path() / "device-id" / "keep") << "x";
    const ProgramRun run = RunProgram(
        {"--headless", "--frames", "5", "--data-dir", data.Path().string()}, scratch.Path());
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), DataAssetCheck::kExitRefused) << run.err;
    EXPECT_FALSE(EnteredAScene(run.out)) << run.out;
    EXPECT_EQ(Count(run.err, (data.Path() / "device-id").string() + " is not a regular file"), 1u)
        << run.err;
    EXPECT_TRUE(fs::is_directory(data.Path() / "device-id"));
    EXPECT_TRUE(fs::exists(data.Path() / "device-id" / "keep"));
}

}  // namespace
