// What the file-backed store adds: values outlive the store and the process (even one killed
// without warning), Save() folds the log into the database file, and a damaged file is moved
// aside for a fresh store instead of breaking the game.

#include "engine/store/SqliteSettingsStore.h"

#include "engine/store/DataFolder.h"
#include "engine/store/FileHelpers.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::MovedAside;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// Runs SQL on a file with a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, ValuesOfEveryKindOutliveTheStore) {
    {
        SqliteSettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("shipSelected", 3);
        store.SetFloat("Ship_2_Speed", 12.75f);
        store.SetString("emailid", "pilot");
        store.SetInt("LoginMode", 1);
        store.DeleteKey("LoginMode");
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("shipSelected"), 3);
    EXPECT_EQ(reopened.GetFloat("Ship_2_Speed"), 12.75f);
    EXPECT_EQ(reopened.GetString("emailid"), "pilot");
    EXPECT_FALSE(reopened.HasKey("LoginMode"));
    // The kind is kept too: an integer stays an integer.
    EXPECT_EQ(reopened.GetFloat("shipSelected", -1.0f), -1.0f);
}

TEST_F(SqliteSettingsStoreTest, DeleteAllOutlivesTheStore) {
    {
        SqliteSettingsStore store(file);
        store.SetInt("tutorialCompleted", 1);
        store.SetString("emailid", "pilot");
        store.DeleteAll();
    }
    SqliteSettingsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("tutorialCompleted"));
    EXPECT_FALSE(reopened.HasKey("emailid"));
}

TEST_F(SqliteSettingsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no checkpoint, no exit handler runs after the kill.
        SqliteSettingsStore store(file);
        store.SetInt("shipSelected", 4);
        store.SetFloat("Musicvol", 0.25f);
        store.SetString("emailid", "kept");
        std::raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SqliteSettingsStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("shipSelected"), 4);
    EXPECT_EQ(reopened.GetFloat("Musicvol"), 0.25f);
    EXPECT_EQ(reopened.GetString("emailid"), "kept");
}

TEST_F(SqliteSettingsStoreTest, SaveLeavesEveryValueInTheDatabaseFileItself) {
    SqliteSettingsStore store(file);
    store.SetInt("shipSelected", 2);
    store.SetString("emailid", "pilot");
    store.Save();

    // A copy of the database file alone, without the write-ahead log, holds the values.
    TempDir other;
    std::filesystem::copy_file(file, other / "settings.db");
    SqliteSettingsStore copy(other / "settings.db");
    EXPECT_EQ(copy.GetInt("shipSelected"), 2);
    EXPECT_EQ(copy.GetString("emailid"), "pilot");
}

TEST_F(SqliteSettingsStoreTest, DefaultFileIsInTheDataFolder) {
    DataFolder::SetRoot(dir.Path());
    {
        SqliteSettingsStore store;
        EXPECT_EQ(store.File(), dir / "settings.db");
        store.SetInt("musicOn", 1);
    }
    DataFolder::SetRoot({});
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("musicOn"), 1);
}

TEST_F(SqliteSettingsStoreTest, AnUnusableFolderLeavesAWorkingStoreInMemory) {
    log::CaptureSink log;
    SqliteSettingsStore store(dir / "missing" / "settings.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("in memory", log::Level::Error));
    store.SetInt("shipSelected", 1);
    EXPECT_EQ(store.GetInt("shipSelected"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Makes a real database of another program whose pages are then overwritten in the middle.
std::string DatabaseWithDamagedPages(const std::filesystem::path& scratch) {
    RunSql(scratch,
           "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO t SELECT i, printf('%0100d', i) FROM n;"
           "CREATE INDEX tb ON t (b);");
    std::string bytes = ReadAll(scratch);
    for (size_t i = 4096 * 3; i < 4096 * 3 + 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
    return bytes;
}

std::string OurDatabaseWithForeignLayout(const std::filesystem::path& scratch) {
    RunSql(scratch, "CREATE TABLE settings (name TEXT, setting BLOB);");
    return ReadAll(scratch);
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

const DamageCase kDamage[] = {
    {"Text", [](const auto&) { return std::string("this is no database, just some text\n"); }},
    {"Binary",
     [](const auto&) {
         std::string b(8192, '\0');
         for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 131 + 7);
         return b;
     }},
    {"HeaderThenGarbage",
     [](const auto&) { return std::string("SQLite format 3\0", 16) + std::string(4080, '\xee'); }},
    {"DamagedPages", DatabaseWithDamagedPages},
    {"ForeignLayout", OurDatabaseWithForeignLayout},
};

class SqliteDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "settings.db";
};

TEST_P(SqliteDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    std::string damaged = GetParam().bytes(dir / "scratch.db");
    WriteAll(file, damaged);

    {
        log::CaptureSink log;
        SqliteSettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("damaged", log::Level::Warning));

        auto aside = MovedAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadAll(aside[0]) == damaged) << "the moved file differs from the damaged one";

        EXPECT_FALSE(store.HasKey("shipSelected"));
        store.SetInt("shipSelected", 5);
        EXPECT_EQ(store.GetInt("shipSelected"), 5);
    }
    log::CaptureSink log;
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("shipSelected"), 5);
    EXPECT_FALSE(log.Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, TwoDamagedFilesInARowAreBothKept) {
    WriteAll(file, "first damaged file");
    { SqliteSettingsStore store(file); }
    WriteAll(file, "second damaged file");
    { SqliteSettingsStore store(file); }

    auto aside = MovedAside(file);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{ReadAll(aside[0]), ReadAll(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first damaged file");
    EXPECT_EQ(contents[1], "second damaged file");
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    WriteAll(file, "");
    log::CaptureSink log;
    SqliteSettingsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(MovedAside(file).empty());
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
}  // namespace engine
