// The device identifier: a random version-4 UUID made once per data folder, read back by later
// calls and later runs, kept in a file only the user can read, replaced when the file is damaged,
// and masked in every log line.

#include "engine/store/DeviceId.h"

#include "engine/store/DataFolder.h"
#include "engine/store/ChildCheck.h"
#include "engine/store/FileHelpers.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace engine {
namespace {

using testing::Mode;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// IsUuid comes first and guards the two index reads. With the dashes at 8, 13, 18 and 23,
// character 14 is the version digit and character 19 holds the variant, whose top bits 10 leave
// just 8, 9, a or b.
bool IsVersion4(const std::string& id) {
    return DeviceId::IsUuid(id) && id[14] == '4' &&
           std::string_view("89abAB").find(id[19]) != std::string_view::npos;
}

// Gives each test a data folder with no identifier yet. DataFolder's root is shared by the
// process, so TearDown resets it for the next test.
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
    // The file holds the identifier plus one line end, which reading has to strip again.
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

// Here the stored text is in upper case and has no line end. It must come back exactly so, neither
// lowered nor rewritten, because a changed spelling could be taken for another device. Only the
// file's mode is tightened, from 0644 to 0600.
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
    // The identifier is obtained before the sink is in place, so the log masks a value it already
    // knows; the rest of the line must come through.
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
    // The new identifier must not be cut out of the damaged text, so even a file with two good
    // identifiers run together yields neither of them.
    EXPECT_EQ(GetParam().content.find(id), std::string::npos);
    EXPECT_EQ(ReadAll(File()), id + "\n");
    EXPECT_EQ(Mode(File()), 0600u);
    EXPECT_TRUE(log.Contains("DeviceId", log::Level::Warning));

    // The replacement is what later runs read.
    TempDir other;
    DataFolder::SetRoot(other.Path());
    // The result is not needed: asking under another folder makes the last Get read the first
    // folder's file again instead of answering from memory.
    DeviceId::Get();
    DataFolder::SetRoot(dir.Path());
    EXPECT_EQ(DeviceId::Get(), id);
}

// Each row breaks one thing. "DashesMoved" still has 36 characters, all of them legal, and fails
// on position alone. In "NulInside" the escape ends at the 0, since 9 is no octal digit, so the
// text is 31 characters, a NUL and 4 more, again 36. "Huge" is made of valid hex digits and fails
// on length.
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

// A file that is there but cannot be read may hold this device's identifier, and so its account
// on the server: it is never replaced, and the problem names the file and why.
struct UnreadableCase {
    const char* name;
    /// Puts the unreadable thing in place of the file.
    std::function<void(const std::filesystem::path& file)> make;
    /// Part of the problem's reason.
    const char* reason;
};

class DeviceIdUnreadableTest : public DeviceIdTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(DeviceIdUnreadableTest, IsNeverReplacedAndTheProblemNamesTheFile) {
    const UnreadableCase& c = GetParam();
    // Done before the child is started, so the entry belongs to the user running the tests and not
    // to the unprivileged one.
    c.make(File());
    // The folder must let the unprivileged check in.
    ::chmod(dir.Path().c_str(), 0777);
    // The child works on its own copy of memory, so a failed EXPECT there would never reach this
    // process. Every failure is returned as text instead, and an empty text means that all checks
    // held.
    const testing::ChildOutcome outcome = testing::RunUnprivileged([&]() -> std::string {
        std::string problem;
        if (DeviceId::Load(problem)) return "an identifier was given";
        if (problem.find(File().string()) == std::string::npos) return "no file in: " + problem;
        if (problem.find(c.reason) == std::string::npos) return "no reason in: " + problem;
        // Installed after Load, so the error found below can only come from Get.
        log::CaptureSink log;
        if (!DeviceId::Get().empty()) return "Get gave an identifier";
        if (!log.Contains(File().string(), log::Level::Error)) return "Get logged no error";
        return {};
    });
    // A system that does not let the child change its user is no fault of the code under test, so
    // the test is skipped with the reason.
    if (outcome.status == testing::ChildOutcome::CannotRun) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.status, testing::ChildOutcome::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "");
    struct stat st {};
    // lstat looks at the entry without opening it. Opening a fifo for reading could wait forever
    // for a writer.
    ASSERT_EQ(::lstat(File().c_str(), &st), 0);
    if (S_ISREG(st.st_mode)) {
        EXPECT_EQ(ReadAll(File()), "0f8fad5b-d9cb-469f-a165-70867728950e\n");
        // The mode is still 0; a replaced file would have 0600.
        EXPECT_EQ(st.st_mode & 0777, 0u);
    }
}

// The first row hides a well-formed identifier behind mode 0, which is just the case where a
// replacement would lose something. The fifo row also shows that Load answers without waiting: an
// ordinary blocking open would hang, as nothing ever writes to it.
INSTANTIATE_TEST_SUITE_P(
    Files, DeviceIdUnreadableTest,
    ::testing::Values(UnreadableCase{"NoReadPermission",
                                     [](const std::filesystem::path& file) {
                                         WriteAll(file, "0f8fad5b-d9cb-469f-a165-70867728950e\n");
                                         ::chmod(file.c_str(), 0);
                                     },
                                     "cannot be read (Permission denied)"},
                      UnreadableCase{"Folder",
                                     [](const std::filesystem::path& file) {
                                         std::filesystem::create_directory(file);
                                     },
                                     "is not a regular file"},
                      UnreadableCase{
                          "Fifo",
                          [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0666); },
                          "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
