// The settings store under the harm a player's machine can do to it: random bytes, a cut-short
// file, an overwritten page, a folder in its place, a read-only folder, and the process killed
// at random moments. Each case states what must still hold: a working store, the damaged file
// moved aside with one warning, the device identifier untouched, committed keys kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/ChildCheck.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DeviceId.h"
#include "engine/store/FileHelpers.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::IntegrityOf;
using testing::MovedAside;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

/// Thrown by a case that cannot be set up on this machine; the test skips with the reason.
struct CannotRunHere {
    std::string why;
};

/// A store of the game's own spread over several pages, checkpointed into its file.
void FillStore(const fs::path& file) {
    SqliteSettingsStore store(file);
    for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(600, 'v'));
    store.SetInt("shipSelected", 2);
    store.Save();
}

/// A damaged store must be moved aside once, with one warning; a fresh store must work and keep
/// what it is given, and the device identifier beside it must be untouched.
std::string ExpectMovedAsideAndFresh(const fs::path& dir, const fs::path& file) {
    DataFolder::SetRoot(dir);
    const std::string id = DeviceId::Get();
    const std::string idFile = ReadAll(dir / DeviceId::kFileName);
    std::string result;
    {
        log::CaptureSink log;
        SqliteSettingsStore store(file);
        if (!store.IsPersistent()) result += "the fresh store is not on disk; ";
        if (log.Count(log::Level::Warning) != 1) result += "not exactly one warning; ";
        if (!log.Contains(file.string() + " is damaged", log::Level::Warning)) {
            result += "no warning of damage naming the file; ";
        }
        if (log.Count(log::Level::Error) != 0) result += "an error was logged; ";
        if (MovedAside(file).size() != 1) result += "not moved aside once; ";
        store.SetInt("shipSelected", 1);
    }
    SqliteSettingsStore reopened(file);
    if (reopened.GetInt("shipSelected") != 1) result += "the fresh store lost a key; ";
    if (ReadAll(dir / DeviceId::kFileName) != idFile) result += "the device identifier changed; ";
    if (DeviceId::Get() != id) result += "another device identifier; ";
    DataFolder::SetRoot({});
    return result;
}

std::string RandomBytes(const fs::path& dir, const fs::path& file) {
    std::mt19937 random(7);
    std::string bytes(16384, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    WriteAll(file, bytes);
    return ExpectMovedAsideAndFresh(dir, file);
}

std::string Truncated(const fs::path& dir, const fs::path& file) {
    FillStore(file);
    const std::string whole = ReadAll(file);
    WriteAll(file, whole.substr(0, whole.size() / 2 + 100));
    return ExpectMovedAsideAndFresh(dir, file);
}

std::string OverwrittenPage(const fs::path& dir, const fs::path& file) {
    FillStore(file);
    std::string bytes = ReadAll(file);
    if (bytes.size() < 4 * 4096) return "the store is too small to overwrite a middle page";
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
    WriteAll(file, bytes);
    return ExpectMovedAsideAndFresh(dir, file);
}

std::string FolderInItsPlace(const fs::path& dir, const fs::path& file) {
    fs::create_directory(file);
    WriteAll(file / "inside", "kept");
    std::string result = ExpectMovedAsideAndFresh(dir, file);
    if (!fs::is_regular_file(file)) result += "no fresh file in its place; ";
    const auto aside = MovedAside(file);
    if (aside.size() == 1 && ReadAll(aside[0] / "inside") != "kept") {
        result += "the folder's content was not kept; ";
    }
    return result;
}

// A folder that cannot be written: the store keeps this run's settings in memory, says so
// once, and leaves the file as it was.
std::string ReadOnlyFolder(const fs::path& dir, const fs::path& file) {
    FillStore(file);
    const std::string before = ReadAll(file);
    // As root, the folder and file are given to the unprivileged user the check runs as.
    if (::geteuid() == 0) {
        if (::chown(dir.c_str(), testing::kNobody, testing::kNobody) != 0 ||
            ::chown(file.c_str(), testing::kNobody, testing::kNobody) != 0) {
            return "chown failed";
        }
    }
    ::chmod(dir.c_str(), 0555);
    const ChildOutcome outcome = testing::RunUnprivileged([&]() -> std::string {
        log::CaptureSink log;
        SqliteSettingsStore store(file);
        if (store.IsPersistent()) return "the store claims to keep its settings";
        store.SetInt("shipSelected", 1);
        if (store.GetInt("shipSelected") != 1) return "the store in memory lost a key";
        if (log.Count(log::Level::Error) + log.Count(log::Level::Warning) != 1) {
            return "not exactly one line";
        }
        if (!log.Contains(file.string() +
                              " (its folder is read-only); settings are kept in memory for this "
                              "run only",
                          log::Level::Error)) {
            return "the line does not name the file, the read-only folder and the memory";
        }
        return {};
    });
    ::chmod(dir.c_str(), 0700);
    if (outcome.status == ChildOutcome::CannotRun) throw CannotRunHere{outcome.text};
    std::string result = outcome.status == ChildOutcome::Done ? outcome.text : outcome.text + "; ";
    if (ReadAll(file) != before) result += "the file was changed; ";
    return result;
}

// A child writes one key after another; each is reported only once its Set has returned, so
// every reported key is committed. The child is killed at a random moment, 40 times over.
std::string FortyKillsAtRandomMoments(const fs::path&, const fs::path& file) {
    std::mt19937 random(23);
    int committed = -1;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) return "pipe failed";
        const pid_t child = ::fork();
        if (child < 0) return "fork failed";
        if (child == 0) {
            ::close(fds[0]);
            SqliteSettingsStore store(file);
            for (int i = committed + 1;; ++i) {
                store.SetInt("k" + std::to_string(i), i);
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int i; ::read(fds[0], &i, sizeof i) == sizeof i;) committed = i;
        ::close(fds[0]);
        if (const std::string verdict = IntegrityOf(file); verdict != "ok") {
            return "integrity check after kill " + std::to_string(round) + ": " + verdict;
        }
    }
    if (committed < 0) return "nothing was committed";
    SqliteSettingsStore store(file);
    for (int i = 0; i <= committed; ++i) {
        if (store.GetInt("k" + std::to_string(i), -1) != i) {
            return "committed key k" + std::to_string(i) + " is missing";
        }
    }
    if (!MovedAside(file).empty()) return "the store was taken for damaged";
    return {};
}

struct KeptCase {
    const char* name;
    std::function<std::string(const fs::path& dir, const fs::path& file)> check;
};

class SettingsStoreKeptTest : public ::testing::TestWithParam<KeptCase> {
protected:
    TempDir dir;
};

TEST_P(SettingsStoreKeptTest, StillHolds) {
    try {
        EXPECT_EQ(GetParam().check(dir.Path(), dir / SqliteSettingsStore::kFileName), "");
    } catch (const CannotRunHere& cannot) {
        GTEST_SKIP() << cannot.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Harm, SettingsStoreKeptTest,
    ::testing::Values(KeptCase{"RandomBytes", RandomBytes}, KeptCase{"Truncated", Truncated},
                      KeptCase{"OverwrittenPage", OverwrittenPage},
                      KeptCase{"FolderInItsPlace", FolderInItsPlace},
                      KeptCase{"ReadOnlyFolder", ReadOnlyFolder},
                      KeptCase{"FortyKillsAtRandomMoments", FortyKillsAtRandomMoments}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
