// The device identifier: a random version-4 UUID made once per data folder, read back by later
// calls and later runs, kept in a file only the user can read, replaced when the file is damaged,
// and masked in every log line.

#include "engine/store/DeviceId.h"

#include "engine/store/DataFolder.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

using testing::TempDir;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned Mode(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

bool IsVersion4(const std::string& id) {
    return DeviceId::IsUuid(id) && id[14] == '4' &&
           std::string_view("89abAB").find(id[19]) != std::string_view::npos;
}

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(dir.Path()); }
    void TearDown() override { DataFolder::SetRoot({}); }

    std::filesystem::path File() const { return dir / DeviceId::kFileName; }

    TempDir dir;
};

TEST_F(DeviceIdTest, FirstStartMakesARandomVersion4Uuid) {
    std::string id = DeviceId::Get();
    EXPECT_TRUE(IsVersion4(id)) << id;
    // Canonical lower-case form, the way it is sent to the server.
    for (char c : id) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
}

TEST_F(DeviceIdTest, IsStableAcrossCallsAndKeptInAFileForTheUserAlone) {
    std::string id = DeviceId::Get();
    EXPECT_EQ(DeviceId::Get(), id);
    EXPECT_EQ(ReadAll(File()), id + "\n");
    EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(DeviceIdTest, ALaterRunReadsTheStoredIdentifierBack) {
    std::string id = DeviceId::Get();
    // Another data folder in between makes the next call read the file again.
    TempDir other;
    DataFolder::SetRoot(other.Path());
    std::string elsewhere = DeviceId::Get();
    DataFolder::SetRoot(dir.Path());

    EXPECT_NE(elsewhere, id);
    EXPECT_EQ(DeviceId::Get(), id);
}

TEST_F(DeviceIdTest, AnIdentifierWrittenBeforeIsUsedAsItIs) {
    const std::string stored = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    WriteAll(File(), stored);
    ::chmod(File().c_str(), 0644);
    EXPECT_EQ(DeviceId::Get(), stored);
    EXPECT_EQ(ReadAll(File()), stored);
    EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(DeviceIdTest, TwoInstallsGetDifferentIdentifiers) {
    std::string first = DeviceId::Get();
    TempDir other;
    DataFolder::SetRoot(other.Path());
    EXPECT_NE(DeviceId::Get(), first);
}

TEST_F(DeviceIdTest, NeverAppearsInALogLine) {
    std::string id = DeviceId::Get();
    log::CaptureSink log;
    log::Info("signing in with device " + id);
    EXPECT_FALSE(log.AnyContains(id));
    EXPECT_TRUE(log.AnyContains("signing in with device"));
}

struct DamagedCase {
    const char* name;
    std::string content;
};

class DeviceIdDamageTest : public DeviceIdTest,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DeviceIdDamageTest, ADamagedFileIsReplacedByANewIdentifier) {
    WriteAll(File(), GetParam().content);
    log::CaptureSink log;
    std::string id = DeviceId::Get();

    EXPECT_TRUE(IsVersion4(id)) << id;
    EXPECT_EQ(GetParam().content.find(id), std::string::npos);
    EXPECT_EQ(ReadAll(File()), id + "\n");
    EXPECT_EQ(Mode(File()), 0600u);
    EXPECT_TRUE(log.Contains("DeviceId", log::Level::Warning));

    // The replacement is what later runs read.
    TempDir other;
    DataFolder::SetRoot(other.Path());
    DeviceId::Get();
    DataFolder::SetRoot(dir.Path());
    EXPECT_EQ(DeviceId::Get(), id);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeviceIdDamageTest,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"Text", "hello"},
        DamagedCase{"OneCharacterShort", "0f8fad5b-d9cb-469f-a165-70867728950"},
        DamagedCase{"NotHex", "0f8fad5b-d9cb-469f-a165-70867728950g"},
        DamagedCase{"NoDashes", "0f8fad5bd9cb469fa16570867728950e"},
        DamagedCase{"DashesMoved", "0f8fad5bd-9cb-469f-a165-70867728950e"},
        DamagedCase{"TwoIdentifiers",
                    "0f8fad5b-d9cb-469f-a165-70867728950e0f8fad5b-d9cb-469f-a165-70867728950e"},
        DamagedCase{"NulInside", std::string("0f8fad5b-d9cb-469f-a165-7086772\0950e", 36)},
        DamagedCase{"Huge", std::string(1 << 20, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
