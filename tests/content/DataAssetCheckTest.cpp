// The start-up's check of the data assets, on a copy of assets/data with one file damaged: the
// shipped folder passes, and each damaged variant is refused with one message that names the
// file, the entry and what was expected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataAssetCheck.h"
#include "content/DamagedAssets.h"
#include "engine/store/AssetFolder.h"
#include "engine/store/TempDir.h"
#include "engine/util/DataAsset.h"

namespace {

namespace fs = std::filesystem;
using game::content::DataAssetCheck;

/// A copy of the shipped assets in a folder of its own.
class AssetCopy {
public:
    AssetCopy() { damaged::CopyShipped(dir_.Path()); }
    const fs::path& path() const { return dir_.Path(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
    }

private:
    engine::testing::TempDir dir_;
};

TEST(DataAssetCheckTest, TheShippedAssetsPass) {
    EXPECT_TRUE(DataAssetCheck::CheckAssets(engine::AssetFolder::DataDir()).empty());
}

TEST(DataAssetCheckTest, AMissingKnownFileAndABrokenUnknownFileAreEachReportedOnce) {
    AssetCopy copy;
    fs::remove(copy.path() / "tutorial.json");
    copy.Write("rival.json", "{\"nodes\": [");
    const auto problems = DataAssetCheck::CheckAssets(copy.path());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], (copy.path() / "tutorial.json").string() + ": cannot be read (missing)");
    EXPECT_EQ(problems[1], (copy.path() / "rival.json").string() + ": not valid JSON");
}

class DamagedAssetTest : public ::testing::TestWithParam<damaged::Case> {};

TEST_P(DamagedAssetTest, IsRefusedWithOneMessageNamingTheFileAndTheEntry) {
    const damaged::Case& c = GetParam();
    AssetCopy copy;
    damaged::WriteDamaged(c, copy.path());
    const auto problems = DataAssetCheck::CheckAssets(copy.path());
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(c.file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(Variants, DamagedAssetTest, ::testing::ValuesIn(damaged::All()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
