// The static facade the game calls: it reaches the installed store, and an in-memory one when
// none is installed.

#include "engine/store/PlayerPrefs.h"

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives the static settings calls while swapping the store that stands behind them. That store is
// shared by the whole process, so the fixture installs nothing before and after each test, and no
// test sees keys left by an earlier one. A test then uses the default memory store, or hands over
// a store of its own and compares what the facade says with what that store holds.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Install(nullptr); }
    void TearDown() override { PlayerPrefs::Install(nullptr); }
};

TEST_F(PlayerPrefsTest, WorksWithoutAnInstalledStore) {
    PlayerPrefs::SetInt("shipSelected", 2);
    PlayerPrefs::SetFloat("Musicvol", 0.5f);
    PlayerPrefs::SetString("emailid", "pilot");
    EXPECT_EQ(PlayerPrefs::GetInt("shipSelected"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Musicvol"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("emailid"), "pilot");
    EXPECT_TRUE(PlayerPrefs::HasKey("emailid"));
}

TEST_F(PlayerPrefsTest, DefaultsPassThrough) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetString("absent", "NULL"), "NULL");
}

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStore) {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("tutorialCompleted", 1);
    // Taken before the move, because `store` is empty afterwards; the pointer is good only while
    // this store stays installed.
    SettingsStore* installed = store.get();
    PlayerPrefs::Install(std::move(store));

    EXPECT_EQ(&PlayerPrefs::Current(), installed);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorialCompleted"), 1);
    PlayerPrefs::SetString("emailid", "pilot");
    EXPECT_EQ(installed->GetString("emailid"), "pilot");
    PlayerPrefs::DeleteKey("tutorialCompleted");
    EXPECT_FALSE(installed->HasKey("tutorialCompleted"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(installed->HasKey("emailid"));
}

TEST_F(PlayerPrefsTest, InstallingNothingStartsAnEmptyMemoryStore) {
    PlayerPrefs::SetInt("LoginMode", 1);
    // A memory store is already in use here, so this must replace it, not keep it: the key set
    // above has to be gone.
    PlayerPrefs::Install(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginMode"));
    PlayerPrefs::SetInt("LoginMode", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginMode"), 1);
}

TEST_F(PlayerPrefsTest, WritesThroughAnInstalledFileStoreAreOnDisk) {
    testing::TempDir dir;
    PlayerPrefs::Install(std::make_unique<SqliteSettingsStore>(dir / "settings.db"));
    PlayerPrefs::SetInt("shipSelected", 3);
    PlayerPrefs::Save();
    PlayerPrefs::Install(nullptr);  // closes the file store

    // Shows that the facade no longer reaches the file store, so the 3 read below can come only
    // from the disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("shipSelected"));
    SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.GetInt("shipSelected"), 3);
}

}  // namespace
}  // namespace engine
