// The executable as a user meets it on the command line: what it prints and how it exits for
// help, for every kind of bad flag (exit 2 with the usage line), for failures (exit 1 with one
// line saying what failed and why) and for a good run; where it finds its assets once copied
// away from the build; and run.sh, which must take the game and the back end down with it
// however it is stopped.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/ChildCheck.h"
#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServer.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using TempFolder = engine::testing::TempDir;

// What one finished program left behind, as RunProgram fills it in. When the launch itself fails,
// exitCode stays -1 and lines holds just the launch error, so the tests print Text() with a failed
// check to show either kind of trouble. A program ended by a signal also leaves -1, which no test
// here accepts.
struct Result {
    int exitCode = -1;               // -1: did not exit normally
    std::vector<std::string> lines;  // stdout and stderr together

    std::string Text() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    // Searches the joined text, not line by line, so a match may start anywhere in a line. Checks
    // that need the start of a line use FailureLines, and those that need a number of lines count
    // over `lines`.
    bool Has(const std::string& text) const { return Text().find(text) != std::string::npos; }
    /// Lines the program itself wrote to say what went wrong (log lines aside).
    std::vector<std::string> FailureLines() const {
        std::vector<std::string> out;
        // rfind with position 0 can match just at the start of the line, which makes this a prefix
        // test. The usage line begins with "usage: " and so is not counted, which lets the tests
        // demand exactly one failure line beside it.
        for (const auto& l : lines)
            if (l.rfind("orvanflarn: ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Runs a program to its end and gathers its output and exit code. The time limits add up: up to 60
// s of reading, then up to 10 s of waiting, then a forced stop.
Result RunProgram(const std::string& program, std::vector<std::string> args,
                  std::vector<std::pair<std::string, std::string>> env = {}) {
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = program;
    launch.args = std::move(args);
    launch.env = std::move(env);
    // Added to each run on top of the caller's variables, to keep routine log lines out of the
    // output. A --log-level flag outranks it: the log test below passes "info" and expects [info]
    // lines in spite of this setting.
    launch.env.emplace_back("ORVAN_LOG", "warning");
    // Failure lines and scene lines have to land in one list, because the tests look for both in
    // the same Result.
    launch.stderrToOutput = true;
    Result r;
    if (!child.Start(launch)) {
        r.lines = {child.Error()};
        return r;
    }
    // The output is drained before the wait. A program blocked on writing to a full pipe could not
    // exit, and waiting first would then run into the limit.
    r.lines = child.ReadAllLines(60s);
    int status = child.Wait(10s);
    // -1 from Wait means there is no exit status yet. Stop ends the program and supplies the
    // status instead, so a hung game does not outlive its test.
    if (status == -1) status = child.Stop();
    // WEXITSTATUS has a meaning just after a normal exit. For a crash or a kill the -1 default is
    // kept, so it cannot pass for exit code 0, 1 or 2.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

// Runs the built executable in place. Tests that start a copy, or go through another program, call
// RunProgram themselves and pass the display variables on their own.
Result RunGame(std::vector<std::string> args) {
    // No display: whatever the test machine has, the program runs headless.
    return RunProgram(ORVAN_BINARY, std::move(args), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
}

// ---- Usage errors ------------------------------------------------------------------------------

struct UsageCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores, or GoogleTest refuses it.
    const char* name;
    std::vector<std::string> args;
    const char* mentions;  // the reason names the flag or the value
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageCase. Without it a case would be shown as raw bytes, with pointer values that can differ
// from one build or run to the next.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

// Plain test class with no back end behind it: a bad flag has to be refused before the game needs
// a server.
class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsTwoWithTheReasonAndTheUsageLine) {
    const UsageCase& c = GetParam();
    const Result r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.Text();
    EXPECT_TRUE(r.Has("usage: orvanflarn [--server URL]")) << r.Text();
    const auto failures = r.FailureLines();
    // An ASSERT, because the next check reads failures[0], which does not exist when the list is
    // empty. The same pattern guards the other tests that look into the failure line.
    ASSERT_EQ(failures.size(), 1u) << r.Text();
    EXPECT_NE(failures[0].find(c.mentions), std::string::npos) << r.Text();
    EXPECT_FALSE(r.Has("scene 0")) << "a refused command line starts nothing\n" << r.Text();
}

// Many values sit just past a limit: 4294967296 is 2^32, one more than a 32-bit unsigned seed can
// hold. Negative values are joined to their flag with "=", so flag and value travel as one
// argument. In the last case both flags are bad, yet there must be one failure line, and it names
// --scene although --runs comes earlier on the command line.
INSTANTIATE_TEST_SUITE_P(
    BadFlags, UsageErrorTest,
    ::testing::Values(UsageCase{"UnknownFlag", {"--fly-fast"}, "--fly-fast"},
                      UsageCase{"SeedNotANumber", {"--seed", "abc"}, "--seed"},
                      UsageCase{"SeedEmpty", {"--seed", ""}, "--seed"},
                      UsageCase{"SeedNegative", {"--seed=-1"}, "--seed"},
                      UsageCase{"SeedTooLarge", {"--seed", "4294967296"}, "--seed"},
                      UsageCase{"SceneOutOfRange", {"--scene", "9"}, "--scene"},
                      UsageCase{"SceneNegative", {"--scene=-1"}, "--scene"},
                      UsageCase{"FramesNegative", {"--frames=-5"}, "--frames"},
                      UsageCase{"FramesZero", {"--frames", "0"}, "--frames"},
                      UsageCase{"FramesMissing", {"--frames"}, "--frames"},
                      UsageCase{"ServerPortZero", {"--server", "http://127.0.0.1:0/"}, "port"},
                      UsageCase{"ServerOtherScheme", {"--server", "ftp://host/"}, "--server"},
                      UsageCase{"ScreenshotNotPng", {"--screenshot", "shot.jpg"}, ".png"},
                      UsageCase{"ScreenshotWhenUnknown",
                                {"--screenshot", "shot.png", "--screenshot-when", "sunset"},
                                "sunset"},
                      UsageCase{"ScreenshotWhenWithoutScreenshot",
                                {"--screenshot-when", "rival-in-view"},
                                "needs --screenshot"},
                      UsageCase{"AutoplayUnknownPolicy", {"--autoplay", "fly"}, "fly"},
                      UsageCase{"AutoplayEmpty", {"--autoplay", ""}, "--autoplay"},
                      UsageCase{"LogLevelUnknown", {"--log-level", "loud"}, "loud"},
                      UsageCase{"RunsZero", {"--runs", "0"}, "--runs"},
                      UsageCase{"RunsTooMany", {"--runs", "1001"}, "--runs"},
                      UsageCase{"DataDirEmpty", {"--data-dir", ""}, "--data-dir"},
                      UsageCase{"AssetsEmpty", {"--assets", ""}, "--assets"},
                      UsageCase{"WindowTooSmall", {"--window", "32", "960"}, "--window"},
                      UsageCase{"FramesFromSceneOutOfRange", {"--frames-from-scene", "6"},
                                "--frames-from-scene"},
                      UsageCase{"UiScriptUnreadable", {"--ui-script", "/no/such/script.txt"},
                                "/no/such/script.txt cannot be read"},
                      UsageCase{"FirstOfTwoBadFlagsIsNamed", {"--runs", "0", "--scene", "9"},
                                "--scene"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScriptCase {
    const char* name;
    const char* script;
    const char* mentions;  // the reason, after "--ui-script: "
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a new fixture object for each case, so every case writes its script.txt into a
// folder of its own.
class UiScriptUsageTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    TempFolder temp;
};

TEST_P(UiScriptUsageTest, AScriptThatCannotBeReadIsAUsageError) {
    const ScriptCase& c = GetParam();
    const fs::path file = temp.Path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(file) << c.script;
    const Result r = RunGame({"--ui-script", file.string()});
    EXPECT_EQ(r.exitCode, 2) << r.Text();
    EXPECT_TRUE(r.Has("usage: orvanflarn [--server URL]")) << r.Text();
    const auto failures = r.FailureLines();
    ASSERT_EQ(failures.size(), 1u) << r.Text();
    // The flag's name and the reason are matched as one string, so the reason has to follow
    // "--ui-script: " directly.
    EXPECT_NE(failures[0].find(std::string("--ui-script: ") + c.mentions), std::string::npos)
        << r.Text();
    EXPECT_FALSE(r.Has("scene 0")) << r.Text();
}

INSTANTIATE_TEST_SUITE_P(
    BadScripts, UiScriptUsageTest,
    ::testing::Values(
        ScriptCase{"UnknownStep", "# a comment\nwait Screen_MainMenu\nfly away\n",
                   "line 3: cannot read \"fly away\""},
        ScriptCase{"StepWithoutTarget", "click\n", "line 1: cannot read"},
        ScriptCase{"ToggleNeitherOnNorOff", "toggle tgl_Music maybe\n",
                   "line 1: toggle takes on or off"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each text is looked up by itself, so the order and layout of the help may change freely. EXPECT
// keeps the loop going, and one run names all the missing texts.
TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
    const Result r = RunGame({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.Text();
    for (const char* text : {"--server",
                             "http://127.0.0.1:3000/",
                             "--data-dir",
                             "~/.local/share/orvanflarn",
                             "--assets",
                             "beside the executable",
                             "--headless",
                             "--autoplay",
                             "idle, wall or avoid",
                             "--seed",
                             "from the clock",
                             "--scene",
                             "default 0",
                             "--frames",
                             "--screenshot",
                             "--runs",
                             "--log-level",
                             "default info",
                             "debug",
                             "warning",
                             "ORVAN_LOG",
                             "Exit codes"})
        EXPECT_TRUE(r.Has(text)) << "missing \"" << text << "\"\n" << r.Text();
}

// ---- Failures ----------------------------------------------------------------------------------

class CommandLineFailureTest : public ::testing::Test {
protected:
    TempFolder temp;
};

TEST_F(CommandLineFailureTest, AnUnusableDataFolderFailsNamingIt) {
    const fs::path file = temp.Path() / "plain-file";
    std::ofstream(file) << "not a folder";
    // The parent of the requested folder is a regular file, so creating the folder fails for any
    // user. Taking write permission from a directory would not stop root.
    const std::string dir = (file / "data").string();
    const Result r = RunGame({"--headless", "--data-dir", dir});
    EXPECT_EQ(r.exitCode, 1) << r.Text();
    const auto failures = r.FailureLines();
    ASSERT_EQ(failures.size(), 1u) << r.Text();
    EXPECT_NE(failures[0].find(dir), std::string::npos) << r.Text();
}

TEST_F(CommandLineFailureTest, AScreenshotThatCannotBeWrittenFailsBeforeAnythingRuns) {
    const std::string shot = (temp.Path() / "no-such-folder" / "shot.png").string();
    // The data folder is valid and the missing folder in the screenshot's path is the one thing
    // wrong, so the single failure line can be pinned to it. Having no "scene 0" in the output
    // shows that the path is checked before the first scene loads.
    const Result r = RunGame({"--screenshot", shot, "--data-dir", temp.Path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.Text();
    const auto failures = r.FailureLines();
    ASSERT_EQ(failures.size(), 1u) << r.Text();
    EXPECT_NE(failures[0].find(shot), std::string::npos) << r.Text();
    EXPECT_FALSE(r.Has("scene 0")) << r.Text();
}

TEST_F(CommandLineFailureTest, AnUnreachableServerFailsSayingSo) {
    const int port = integration::UnusedLoopbackPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    // Both ways of bounding a run have to report the failed sign-in: a frame limit, which could
    // otherwise end the run with exit 0, and the autopilot, which would otherwise wait for a run
    // to finish. The two passes share one data folder.
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--frames", "300"},
                                                 std::vector<std::string>{"--autoplay", "idle"}}) {
        std::vector<std::string> args = {"--headless", "--server", url, "--data-dir",
                                         temp.Path().string()};
        args.insert(args.end(), mode.begin(), mode.end());
        const Result r = RunGame(args);
        EXPECT_EQ(r.exitCode, 1) << mode[0] << "\n" << r.Text();
        const auto failures = r.FailureLines();
        ASSERT_EQ(failures.size(), 1u) << r.Text();
        EXPECT_NE(failures[0].find("could not sign in at " + url), std::string::npos) << r.Text();
    }
}

TEST_F(CommandLineFailureTest, ACopiedBinaryWithoutAssetsSaysWhereItLooked) {
    const fs::path copy = temp.Path() / "orvanflarn";
    // copy_file carries the permission bits over as well, so the copy can be executed without a
    // further step.
    fs::copy_file(ORVAN_BINARY, copy);
    const Result r = RunProgram(copy.string(), {"--headless", "--frames", "1"}, {{"DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 1) << r.Text();
    const auto failures = r.FailureLines();
    ASSERT_EQ(failures.size(), 1u) << r.Text();
    EXPECT_NE(failures[0].find("--assets"), std::string::npos) << r.Text();
    // The message must name the folder beside the copy, not the build's own assets folder. This
    // shows that the search starts from where the executable is now.
    EXPECT_NE(failures[0].find((temp.Path() / "assets").string()), std::string::npos) << r.Text();
}

// ---- Good runs ---------------------------------------------------------------------------------

class CommandLineRunTest : public integration::DevServerTest {
protected:
    // Plays against the test's own back end. The data folder belongs to the fixture, so a second
    // Play in the same test starts with whatever settings the first one stored.
    Result Play(const std::string& program, std::vector<std::string> extra) {
        // 200 frames: past the 2.5 s splash into the loading scene.
        std::vector<std::string> args = {"--headless",        "--frames",         "200",
                                         "--server",          Server().BaseUrl(), "--data-dir",
                                         data.Path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(program, args, {{"DISPLAY", ""}});
    }
    TempFolder data;
    // Holds the copied executable, apart from the game's data, so that what lies beside the copy
    // is exactly what the test puts there.
    TempFolder elsewhere;
};

TEST_F(CommandLineRunTest, AGoodRunExitsZero) {
    const Result r = Play(ORVAN_BINARY, {});
    EXPECT_EQ(r.exitCode, 0) << r.Text();
    // Also backs up the failure tests, which take a missing "scene 0" as proof that nothing
    // started: here the same text must appear.
    EXPECT_TRUE(r.Has("scene 0")) << r.Text();
    EXPECT_TRUE(r.FailureLines().empty()) << r.Text();
}

TEST_F(CommandLineRunTest, ACopiedBinaryRunsWithAssetsBesideItOrNamed) {
    const fs::path copy = elsewhere.Path() / "orvanflarn";
    fs::copy_file(ORVAN_BINARY, copy);
    const fs::path source = fs::path(ORVAN_SOURCE_DIR) / "assets";

    // Runs before the link below is made. With no assets folder beside the copy yet, success has
    // to come from the --assets flag.
    const Result named = Play(copy.string(), {"--assets", source.string()});
    EXPECT_EQ(named.exitCode, 0) << named.Text();
    EXPECT_TRUE(named.Has("scene 1")) << named.Text();

    // From here on the folder beside the copy is the one hint the game gets, as the next Play
    // passes no flag.
    fs::create_directory_symlink(source, elsewhere.Path() / "assets");
    const Result beside = Play(copy.string(), {});
    EXPECT_EQ(beside.exitCode, 0) << beside.Text();
    EXPECT_TRUE(beside.Has("scene 1")) << beside.Text();
}

// A settings file the player may read but not write still starts the game: it is named once,
// this run's settings stay in memory (no failed write is reported), and the file is left as it
// is. File modes do not bind root, so as root the game runs as "nobody", who owns the folder.
TEST_F(CommandLineRunTest, AReadOnlySettingsFileStartsTheGameAndIsNamedOnce) {
    const fs::path file = data.Path() / "settings.db";
    std::ofstream(file).close();  // an empty database, to which the game adds its defaults
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::vector<std::string> args = {"--headless",        "--frames",         "200",
                                     "--server",          Server().BaseUrl(), "--data-dir",
                                     data.Path().string()};
    std::string program = ORVAN_BINARY;
    if (::geteuid() == 0) {
        const char* setpriv = "/usr/bin/setpriv";
        // Tries, as the unprivileged user, whether the game can be executed at all; a build folder
        // under a private home directory would prevent it. An empty string means yes, and any text
        // leads to the skip below.
        const auto reach = engine::testing::RunUnprivileged([] {
            return ::access(ORVAN_BINARY, X_OK) == 0 ? std::string()
                                                     : std::string("cannot run the game");
        });
        if (::access(setpriv, X_OK) != 0 || reach.status != engine::testing::ChildOutcome::Done ||
            !reach.text.empty()) {
            GTEST_SKIP() << "running as root, and the game cannot be run as an unprivileged "
                            "user here, so file modes would not bind it";
        }
        const std::string nobody = std::to_string(engine::testing::kNobody);
        // The folder is handed over too, so the game can still create other files beside the
        // settings. Owning the file does not make it writable, since its mode grants the owner
        // read access alone.
        ASSERT_EQ(::chown(data.Path().c_str(), engine::testing::kNobody, engine::testing::kNobody),
                  0);
        ASSERT_EQ(::chown(file.c_str(), engine::testing::kNobody, engine::testing::kNobody), 0);
        // Put in front of the game's own flags, so the command reads: setpriv, the ids,
        // --clear-groups, the game, then --headless and the rest. setpriv replaces itself with the
        // game, so the exit code checked below is the game's. --clear-groups drops the groups
        // inherited from root, which could still grant access.
        args.insert(args.begin(),
                    {"--reuid=" + nobody, "--regid=" + nobody, "--clear-groups", ORVAN_BINARY});
        program = setpriv;
    }
    const Result r = RunProgram(program, args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << r.Text();
    EXPECT_TRUE(r.Has("scene 1")) << r.Text();
    int named = 0, storeLines = 0;
    for (const auto& l : r.lines) {
        // The comparison yields 0 or 1, so each sum counts matching lines, not matches within a
        // line. The text includes the file's full path, so the warning has to name this very file.
        named += l.find(file.string() +
                        " is read-only; settings changed in this run will not "
                        "be kept") != std::string::npos;
        storeLines += l.find("Settings store") != std::string::npos;
    }
    EXPECT_EQ(named, 1) << r.Text();
    // Counts every line that mentions the store, whatever else it says. A further line, such as
    // one about a failed write, would raise the count to 2.
    EXPECT_EQ(storeLines, 1) << r.Text();
    // The file started with no bytes, and SQLite writes a header with its first change, so a size
    // of 0 shows that nothing was stored.
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(CommandLineRunTest, TheDefaultLogShowsOutcomesAndDebugShowsEveryFrame) {
    // Scene, seed and policy are fixed, so the three plays are set apart by their log level,
    // though they share the fixture's data folder.
    const auto play = [&](const char* level) {
        return Play(ORVAN_BINARY,
                    {"--autoplay", "wall", "--scene", "4", "--seed", "3", "--log-level", level});
    };
    const auto count = [](const Result& r, const std::string& text) {
        int n = 0;
        // Adds 1 for a line that holds the text, however often it occurs there.
        for (const auto& l : r.lines) n += l.find(text) != std::string::npos;
        return n;
    };
    const Result info = play("info");
    ASSERT_EQ(info.exitCode, 0) << info.Text();
    EXPECT_GT(count(info, "[info] Scene loaded: 4 Gameplay"), 0) << info.Text();
    EXPECT_EQ(count(info, "[info] Login Completed is called"), 1) << info.Text();
    EXPECT_EQ(count(info, "[info] Save Score Emit called successful: "), 1) << info.Text();
    EXPECT_EQ(count(info, "[info] Save Distance Emit called successful "), 1) << info.Text();
    EXPECT_EQ(count(info, "final score "), 1) << info.Text();
    EXPECT_EQ(count(info, "Player is in grid"), 0) << info.Text();
    EXPECT_EQ(count(info, "[debug]"), 0) << info.Text();
    // A ceiling against chatter: anything logged once per frame would pass 60 lines well within
    // the 200 frames.
    EXPECT_LT(info.lines.size(), 60u) << info.Text();

    // The same texts, unchanged, at debug.
    const Result debug = play("debug");
    ASSERT_EQ(debug.exitCode, 0) << debug.Text();
    EXPECT_GT(count(debug, "[debug] Player is in grid : "), 0) << debug.Text();
    EXPECT_GT(count(debug, "[debug] Current State: State_Move"), 0) << debug.Text();
    // A finer level adds lines but does not relabel the others: the save is still tagged [info]
    // and still appears once.
    EXPECT_EQ(count(debug, "[info] Save Score Emit called successful: "), 1) << debug.Text();

    const Result quiet = play("error");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.Text();
    EXPECT_EQ(count(quiet, "[info]") + count(quiet, "[warning]"), 0) << quiet.Text();
    // The result line is program output rather than a log entry, so it has to survive even the
    // level that hides [info] and [warning].
    EXPECT_EQ(count(quiet, "final score "), 1) << quiet.Text();
}

// ---- run.sh ------------------------------------------------------------------------------------

/// True when no process is left in the process group `group`.
bool GroupGone(pid_t group, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Signal 0 delivers nothing and just asks whether the group -group stands for has a
        // member. ESRCH alone means it is empty; a refusal such as EPERM means that somebody is
        // still there. The probe comes before the deadline check, so even a limit of 0 gets one
        // look.
        if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

class RunScriptTest : public ::testing::Test {
protected:
    /// Starts run.sh headless in a process group of its own, on this test's data folder.
    bool Start(integration::ChildProcess& child) {
        integration::ChildProcess::LaunchOptions launch;
        launch.program = std::string(ORVAN_SOURCE_DIR) + "/run.sh";
        // BUILD_DIR points the script at the folder of the executable under test, and the data
        // folder keeps it away from the player's real settings.
        launch.env = {{"DISPLAY", ""},
                      {"WAYLAND_DISPLAY", ""},
                      {"BUILD_DIR", fs::path(ORVAN_BINARY).parent_path().string()},
                      {"ORVAN_DATA_DIR", data.Path().string()}};
        launch.stderrToOutput = true;
        // The script leads a new group, whose id equals its pid. That lets the tests probe and
        // kill everything in it through -pid without hitting the test runner, which stays in
        // another group.
        launch.ownProcessGroup = true;
        return child.Start(launch);
    }
    /// Reads the script's output until the run scene has loaded; false when the output ends
    /// first (the script has stopped) or the generous limit passes.
    static bool ReachesTheRun(integration::ChildProcess& child, std::string& seen) {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < deadline) {
            // An empty result can mean 5 s of silence or the end of the output; OutputEnded tells
            // them apart. Silence goes back to the deadline check, so the 120 s limit may be
            // overrun by one read.
            const auto line = child.ReadLine(5s);
            if (!line) {
                if (!child.OutputEnded()) continue;
                seen += "(the script's output ended)\n";
                return false;
            }
            seen += *line + "\n";
            // Compares the whole line, so a log line such as "[info] Scene loaded: 4 Gameplay"
            // does not count as arrival.
            if (*line == "scene 4") return true;
        }
        return false;
    }
    TempFolder data;
};

TEST_F(RunScriptTest, SigtermStopsTheGameAndTheBackEnd) {
    integration::ChildProcess script;
    ASSERT_TRUE(Start(script)) << script.Error();
    // Taken while the script is running; the id is needed again after the script itself has ended.
    const pid_t group = script.Pid();
    std::string seen;
    ASSERT_TRUE(ReachesTheRun(script, seen)) << seen;

    script.Signal(SIGTERM);
    const int status = script.Wait(20s);
    // 143 is 128 + 15, the shell's convention for SIGTERM. WIFEXITED also demands that the script
    // exits by itself after cleaning up: death by the signal fails the check, and so does the -1
    // of a wait that ran out.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << "status " << status;
    // Checked apart from the exit status, because a script can end properly while the game or the
    // back end it started lives on in the group.
    EXPECT_TRUE(GroupGone(group, 10s)) << "processes of run.sh outlived it";
    ::kill(-group, SIGKILL);  // whatever a failure left behind
}

// Both copies get the same environment and the same data folder, and the first is still running
// when the second starts.
TEST_F(RunScriptTest, ASecondCopyRunsBesideTheFirst) {
    integration::ChildProcess first;
    integration::ChildProcess second;
    ASSERT_TRUE(Start(first)) << first.Error();
    std::string seenFirst;
    ASSERT_TRUE(ReachesTheRun(first, seenFirst)) << seenFirst;
    ASSERT_TRUE(Start(second)) << second.Error();
    std::string seenSecond;
    // An EXPECT, unlike the check on the first copy, so that a failure here still reaches the loop
    // below and both groups are stopped.
    EXPECT_TRUE(ReachesTheRun(second, seenSecond)) << seenSecond;

    // Stops the newer copy first. Each group is checked separately, so processes left over from
    // one copy are not mistaken for the other's.
    for (integration::ChildProcess* script : {&second, &first}) {
        const pid_t group = script->Pid();
        script->Signal(SIGTERM);
        script->Wait(20s);
        EXPECT_TRUE(GroupGone(group, 10s));
        ::kill(-group, SIGKILL);
    }
}

}  // namespace
