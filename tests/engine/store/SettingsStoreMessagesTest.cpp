// What the settings store says about a file it cannot use as it should: a new file is the
// user's alone, a read-only file is named once at opening (its settings then live in memory),
// and a full disk is called a full disk, once for a run of failures.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/store/ChildCheck.h"
#include "engine/store/FileHelpers.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::Mode;
using testing::ReadAll;
using testing::TempDir;

// Runs the store against real file modes and a real small disk, then checks the log lines it
// wrote. Cases that need another user or another disk go through RunUnprivileged or
// RunOnSmallDisk. Their lambda returns an empty text when all held, or words naming what did not,
// and the test compares that text with "". An outcome of CannotRun skips the test. The last suite
// needs no file: it hands SQLite codes and errno values straight to DescribeFailure.
TEST(SettingsStoreMessagesTest, ANewStoreAndItsLogAreTheUsersAlone) {
    TempDir dir;
    // Under this mask a file created with mode 0666 would come out as 0644, so finding 0600 shows
    // the store asks for less by itself. The mask belongs to the whole process, hence the restore
    // at the end.
    const mode_t previous = ::umask(022);
    {
        SqliteSettingsStore store(dir / "settings.db");
        store.SetInt("shipSelected", 1);
        EXPECT_EQ(Mode(dir / "settings.db"), 0600u);
        // Checked while the store is open, since SQLite normally removes the -wal and -shm files
        // when the last connection closes.
        EXPECT_EQ(Mode(dir / "settings.db-wal"), 0600u);
        EXPECT_EQ(Mode(dir / "settings.db-shm"), 0600u);
    }
    ::umask(previous);
}

TEST(SettingsStoreMessagesTest, AReadOnlyFileIsNamedOnceAndItsSettingsLiveInMemory) {
    TempDir dir;
    const fs::path file = dir / "settings.db";
    {
        SqliteSettingsStore store(file);
        store.SetInt("shipSelected", 2);
        store.SetString("emailid", "kept");
        store.Save();
    }
    ::chmod(file.c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0777);  // lets an unprivileged check in
    // Read once the first store has closed, so the comparison at the end covers only what the
    // read-only run did.
    const std::string before = ReadAll(file);
    // Mode 0444 does not stop root from writing, so the check has to run as an unprivileged user
    // to meet a read-only file at all.
    const ChildOutcome outcome = testing::RunUnprivileged([&]() -> std::string {
        // The sink must exist before the store, or a line logged while opening would be missed.
        log::CaptureSink log;
        SqliteSettingsStore store(file);
        if (!store.IsReadOnlyFile()) return "not seen as read-only";
        if (store.IsPersistent()) return "claims to keep its settings";
        if (store.GetInt("shipSelected") != 2) return "the file's settings were not read";
        // Writes 3, 4 and 5 in turn, so 5 is read back below. Together with the text change, the
        // deletion and the save, these must still leave a single warning.
        for (int i = 0; i < 3; ++i) store.SetInt("shipSelected", 3 + i);
        store.SetString("emailid", "changed");
        store.DeleteKey("absent");
        store.Save();
        if (store.GetInt("shipSelected") != 5) return "a change was not kept for the run";
        if (store.GetString("emailid") != "changed") return "a text change was not kept";
        if (log.Count(log::Level::Warning) != 1) return "not exactly one warning";
        if (!log.Contains(file.string() + " is read-only; settings changed in this run will not "
                                          "be kept",
                          log::Level::Warning)) {
            return "the warning does not name the file as read-only";
        }
        if (log.Count(log::Level::Error) != 0) return "an error was logged";
        return {};
    });
    // The skip comes first: when the check could not run, the outcome says nothing about the
    // store.
    if (outcome.status == ChildOutcome::CannotRun) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.status, ChildOutcome::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(ReadAll(file), before);
}

// A real full disk: a small memory file system in the test's folder. Too small even for the
// store's shared memory, opening fails; big enough for a fresh store, the writes fail later.
struct FullDiskCase {
    const char* name;
    size_t diskBytes;
    /// The one error line, after the file's path.
    const char* said;
};

class SettingsStoreFullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(SettingsStoreFullDiskTest, IsCalledADiskFullOnce) {
    const FullDiskCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "settings.db";
    const ChildOutcome outcome = testing::RunOnSmallDisk(dir.Path(), c.diskBytes, [&] {
        std::string result;
        log::CaptureSink log;
        {
            // The inner scope closes the store while the sink still listens, so lines written on
            // closing are counted too.
            SqliteSettingsStore store(file);
            // 100 texts of 2000 bytes make 200000 bytes, more than either disk holds (16384 and
            // 65536 bytes), so the space must run out.
            for (int i = 0; i < 100; ++i) {
                store.SetString("key" + std::to_string(i), std::string(2000, 'v'));
            }
            store.Save();
        }
        const std::string expected = c.said[0] == ':' ? "write failed for " + file.string() + c.said
                                                      : file.string() + c.said;
        if (!log.Contains(expected, log::Level::Error)) result += "no line \"" + expected + "\"; ";
        // Errors and warnings are added up, so a second line at either level fails the case.
        if (log.Count(log::Level::Error) + log.Count(log::Level::Warning) != 1) {
            result += "not exactly one line; ";
        }
        if (log.Contains("I/O error")) result += "an I/O error was said; ";
        return result;
    });
    if (outcome.status == ChildOutcome::CannotRun) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.status, ChildOutcome::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Disks, SettingsStoreFullDiskTest,
    ::testing::Values(FullDiskCase{"FullBeforeOpening", 16 * 1024,
                                   " (disk full); settings are kept in memory for this run only"},
                      FullDiskCase{"FillsWhileWriting", 64 * 1024, ": disk full"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    int rc;
    // The errno that goes with `rc`. SQLITE_IOERR_WRITE reads as "disk full" with ENOSPC but keeps
    // SQLite's text with EIO, so the code alone does not settle the wording.
    int systemErrno;
    const char* said;
};

class DescribeFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DescribeFailureTest, SaysWhatHappenedInPlainWords) {
    const FailureCase& c = GetParam();
    // The last argument is the fallback text, expected back unchanged for a code without plain
    // words of its own, such as SQLITE_BUSY.
    EXPECT_EQ(SqliteSettingsStore::DescribeFailure(c.rc, c.systemErrno, "sqlite's own words"),
              c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DescribeFailureTest,
    ::testing::Values(FailureCase{"Full", SQLITE_FULL, 0, "disk full"},
                      FailureCase{"WriteFailedForSpace", SQLITE_IOERR_WRITE, ENOSPC, "disk full"},
                      FailureCase{"SharedMemoryFailedForSpace", SQLITE_IOERR_SHMSIZE, ENOSPC,
                                  "disk full"},
                      FailureCase{"OtherIoError", SQLITE_IOERR_WRITE, EIO, "sqlite's own words"},
                      FailureCase{"ReadOnly", SQLITE_READONLY, 0, "the file is read-only"},
                      FailureCase{"Busy", SQLITE_BUSY, 0, "sqlite's own words"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
