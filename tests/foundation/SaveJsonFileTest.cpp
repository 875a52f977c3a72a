// Plain text save files.

#include "foundation/SaveJsonFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The data folder root is a static setting shared by the whole process. A test therefore points it
// at its own temporary directory and hands it an empty value in TearDown, while `dir` still
// exists, so no later test inherits the path.
class SaveJsonFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetRoot(dir.Path()); }
    void TearDown() override { engine::DataFolder::SetRoot({}); }

    engine::testing::TempDir dir;
    engine::testing::Harness h;
};

TEST_F(SaveJsonFileTest, TextReadsBackWhole) {
    // C3 A4 is the UTF-8 form of one letter, and the text ends in a newline; comparing the full
    // string catches any re-encoding or trimming on the way.
    const std::string text = "{\"name\":\"Kapit\xC3\xA4nin\",\"score\":12}\n";
    ASSERT_TRUE(SaveJsonFile::Save("profile.json", text));
    EXPECT_TRUE(SaveJsonFile::FileExist("profile.json"));
    const auto loaded = SaveJsonFile::Load("profile.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, text);
    // It lives in the saves folder, not next to the settings.
    EXPECT_TRUE(fs::exists(dir.Path() / "saves" / "profile.json"));
}

TEST_F(SaveJsonFileTest, SavingAgainReplacesTheWholeFile) {
    ASSERT_TRUE(SaveJsonFile::Save("profile.json", "a much longer first text"));
    // The second text is shorter on purpose: writing over the old bytes without cutting the file
    // would leave "shorth longer first text".
    ASSERT_TRUE(SaveJsonFile::Save("profile.json", "short"));
    EXPECT_EQ(SaveJsonFile::Load("profile.json").value_or("?"), "short");
}

TEST_F(SaveJsonFileTest, AMissingFileLoadsAsNothing) {
    EXPECT_FALSE(SaveJsonFile::FileExist("none.json"));
    EXPECT_FALSE(SaveJsonFile::Load("none.json"));
    EXPECT_TRUE(h.log().Contains("could not load", engine::log::Level::Warning));
}

TEST_F(SaveJsonFileTest, AnOversizedFileIsRefused) {
    {
        // The inner block closes the stream, so all bytes are on disk before Load looks at the
        // file. Writing it directly also keeps Save out of the test.
        std::ofstream out(engine::DataFolder::SavesDir() / "big.json", std::ios::binary);
        out << std::string(SaveJsonFile::kMaxFileBytes + 1, 'x');
    }
    EXPECT_FALSE(SaveJsonFile::Load("big.json"));
}

TEST_F(SaveJsonFileTest, NamesOutsideTheSaveFolderAreRefused) {
    // "sub/dir.json" would stay below the save folder and is refused all the same: a name may not
    // contain a folder part.
    for (const char* name : {"../escape.json", "sub/dir.json", "/tmp/abs.json", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveJsonFile::Save(name, "x"));
        EXPECT_FALSE(SaveJsonFile::Load(name));
        SaveJsonFile::DeleteFile(name);
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "escape.json"));
}

TEST_F(SaveJsonFileTest, DeleteReportsWhetherTheFileIsGone) {
    ASSERT_TRUE(SaveJsonFile::Save("profile.json", "x"));
    SaveJsonFile::DeleteFile("profile.json");
    EXPECT_FALSE(SaveJsonFile::FileExist("profile.json"));
    // The spelling is that of the logged message, so the two have to change together.
    EXPECT_TRUE(h.log().Contains("Flie is not Exists "));
}

}  // namespace
}  // namespace game
