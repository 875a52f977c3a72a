// The data folder's location and the file helpers: names that could leave the saves folder are
// refused, replacing a file never leaves old bytes or temporary files, and reading refuses
// files over the caller's limit.

#include "engine/store/DataFolder.h"

#include "engine/store/FileHelpers.h"
#include "engine/store/TempDir.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Mode;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// Gives a view, not a copy, so the text must outlive the span. A literal passed straight into a
// call works because the temporary string lives until the end of that statement; keeping the span
// in a variable would leave it dangling.
std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Lists one folder level, hidden entries included, so a forgotten temporary file would show up.
// Sorting is needed because directory_iterator promises no order.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or removes an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so it must outlive this object; the tests pass literals. A null
    // value removes the variable, which is not the same as setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv gave.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, so the destructor can tell that from a variable
    // set to "".
    std::optional<std::string> old_;
};

// Points the data folder at a subfolder that does not exist yet, so tests can watch it being
// created. The root is shared by the whole process, so TearDown clears it while the temporary
// folder still exists; otherwise a later test would inherit this path.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(dir / "data"); }
    void TearDown() override { DataFolder::SetRoot({}); }

    TempDir dir;
};

TEST_F(DataFolderTest, RootIsCreatedForTheUserAloneOnFirstUse) {
    DataFolder::SetRoot(dir / "nested" / "data");
    // Setting the root must not touch the disk. The call to Root() below creates the folder,
    // together with its missing parent.
    EXPECT_FALSE(std::filesystem::exists(dir / "nested"));
    EXPECT_EQ(DataFolder::Root(), dir / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "data"));
    EXPECT_EQ(Mode(dir / "nested" / "data"), 0700u);
}

TEST_F(DataFolderTest, SavesFolderIsInsideTheRoot) {
    EXPECT_EQ(DataFolder::SavesDir(), dir / "data" / "saves");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "saves"));
    EXPECT_EQ(Mode(dir / "data" / "saves"), 0700u);
}

// The table is built before any test folder exists, so its paths carry a placeholder that is
// filled in while the test runs.
struct RootCase {
    const char* name;
    const char* xdg;  // nullptr: unset; "@" is replaced by the test folder
    const char* home;
    const char* expected;
};

const RootCase kRoots[] = {
    {"XdgDataHome", "@/xdg", "@/home", "@/xdg/orvanflarn"},
    {"NoXdgDataHome", nullptr, "@/home", "@/home/.local/share/orvanflarn"},
    {"EmptyXdgDataHome", "", "@/home", "@/home/.local/share/orvanflarn"},
    {"RelativeXdgDataHomeIsIgnored", "relative/xdg", "@/home", "@/home/.local/share/orvanflarn"},
};

class DataFolderRootTest : public ::testing::TestWithParam<RootCase> {
protected:
    // Only a leading "@" is replaced: with a test folder /tmp/t, "@/xdg" becomes /tmp/t/xdg. An
    // empty text and a relative path come back unchanged, and null stays apart as "unset".
    std::optional<std::string> Expand(const char* text) const {
        if (!text) return std::nullopt;
        std::string s = text;
        if (!s.empty() && s[0] == '@') s = dir.Path().string() + s.substr(1);
        return s;
    }
    void TearDown() override { DataFolder::SetRoot({}); }

    TempDir dir;
};

TEST_P(DataFolderRootTest, DefaultRootFollowsTheEnvironment) {
    auto xdg = Expand(GetParam().xdg);
    auto home = Expand(GetParam().home);
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    ScopedEnv homeEnv("HOME", home ? home->c_str() : nullptr);
    // An empty root drops any folder set by hand, so the next Root() works its path out from the
    // environment. Both variables must therefore be in place before Root() is called.
    DataFolder::SetRoot({});

    std::filesystem::path expected = *Expand(GetParam().expected);
    EXPECT_EQ(DataFolder::Root(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(Mode(expected), 0700u);
}

INSTANTIATE_TEST_SUITE_P(Environments, DataFolderRootTest, ::testing::ValuesIn(kRoots),
                         [](const auto& info) { return std::string(info.param.name); });

class GoodSaveNameTest : public DataFolderTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(GoodSaveNameTest, ResolvesInsideTheSavesFolder) {
    auto path = DataFolder::ResolveSaveFile(GetParam());
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir / "data" / "saves" / GetParam());
    EXPECT_EQ(path->parent_path(), DataFolder::SavesDir());
}

// A dot is fine at the start, in the middle or at the end as long as no two stand together. Spaces
// and bytes outside ASCII are kept as they are.
INSTANTIATE_TEST_SUITE_P(Names, GoodSaveNameTest,
                         ::testing::Values("slot1.sav", "profile.json", ".hidden", "a.b.c",
                                           "with spaces", "Gr\xc3\xbc\xc3\x9f", "x.", "-"));

struct BadName {
    const char* label;
    std::string name;
};

class BadSaveNameTest : public DataFolderTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(BadSaveNameTest, IsRefusedWithAWarning) {
    // The sink has to exist before the call, or the warning would be missed.
    log::CaptureSink log;
    EXPECT_FALSE(DataFolder::ResolveSaveFile(GetParam().name).has_value());
    EXPECT_TRUE(log.Contains("refused", log::Level::Warning));
}

// The rule is stricter than staying inside the folder needs: "a..b" and names with a backslash are
// refused too. The rows with a NUL give their length, 3 and 8, because a string built from the
// bare literal would end at the NUL. To a C file call the last name would read as just "ok".
INSTANTIATE_TEST_SUITE_P(
    Names, BadSaveNameTest,
    ::testing::Values(BadName{"Empty", ""}, BadName{"Dot", "."}, BadName{"DotDot", ".."},
                      BadName{"ParentThenName", "../x"}, BadName{"Absolute", "/etc/passwd"},
                      BadName{"Subfolder", "a/b"}, BadName{"TrailingSlash", "a/"},
                      BadName{"NameThenParent", "x/.."}, BadName{"Backslash", "a\\b"},
                      BadName{"BackslashParent", "..\\x"}, BadName{"DoubleDotInside", "a..b"},
                      BadName{"Nul", std::string("a\0b", 3)},
                      BadName{"NulHidingAParent", std::string("ok\0/../x", 8)}),
    [](const auto& info) { return std::string(info.param.label); });

// 5000 old bytes against 3 new ones: writing in place without truncating would leave 4997 of the
// old ones behind.
TEST_F(DataFolderTest, AtomicWriteOverALongerFileLeavesNoOldTail) {
    auto file = dir / "save.bin";
    WriteAll(file, std::string(5000, 'o'));
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, Bytes("new")));
    EXPECT_EQ(ReadAll(file), "new");
}

TEST_F(DataFolderTest, AtomicWriteLeavesOnlyTheFileWithModeForTheUser) {
    auto file = dir / "save.bin";
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, Bytes("first")));
    // Empty content is a valid write: it replaces "first" with a file of no bytes and is not
    // treated as a failure.
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, Bytes("")));
    EXPECT_EQ(ReadAll(file), "");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save.bin"});
}

// Unlike Root() and SavesDir(), the writer does not create folders on the way; a missing parent is
// an error that is logged.
TEST_F(DataFolderTest, AtomicWriteIntoAMissingFolderFailsAndCreatesNothing) {
    log::CaptureSink log;
    EXPECT_FALSE(DataFolder::WriteFileAtomic(dir / "missing" / "save.bin", Bytes("x")));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(log.Contains("cannot write", log::Level::Warning));
}

TEST_F(DataFolderTest, AFailedAtomicWriteLeavesNoTemporaryFile) {
    // A folder under the target's name cannot be replaced by a file: the rename fails.
    std::filesystem::create_directory(dir / "taken");
    WriteAll(dir / "taken" / "inside", "kept");
    EXPECT_FALSE(DataFolder::WriteFileAtomic(dir / "taken", Bytes("x")));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(ReadAll(dir / "taken" / "inside"), "kept");
}

// The limit is inclusive: 10 bytes pass a limit of 10, and 11 do not.
struct SizeCase {
    const char* name;
    size_t fileBytes;
    size_t maxBytes;
    bool accepted;
};

class ReadFileSizeTest : public DataFolderTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ReadFileSizeTest, AcceptsUpToTheLimit) {
    auto file = dir / "file";
    std::string content(GetParam().fileBytes, 'z');
    // The letters run a to z and start again, so a misplaced chunk is noticed where a uniform fill
    // would hide it. Chunks of 4096 bytes, for example, would start on different letters, as 4096
    // % 26 is 14.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
    WriteAll(file, content);

    log::CaptureSink log;
    auto read = DataFolder::ReadFile(file, GetParam().maxBytes);
    ASSERT_EQ(read.has_value(), GetParam().accepted);
    // An empty file within the limit gives a value holding no bytes, which differs from the
    // missing value of a refusal.
    if (read) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->data()), read->size()), content);
    } else {
        EXPECT_TRUE(log.Contains("refused", log::Level::Warning));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadFileSizeTest,
                         ::testing::Values(SizeCase{"EmptyWithNoRoom", 0, 0, true},
                                           SizeCase{"ExactlyTheLimit", 10, 10, true},
                                           SizeCase{"OneByteOver", 11, 10, false},
                                           SizeCase{"WellUnder", 10, 100, true},
                                           SizeCase{"SeveralChunks", 20000, 20000, true},
                                           SizeCase{"SeveralChunksOneOver", 20001, 20000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, ReadFileRefusesAHugeFileWithoutReadingIt) {
    // A sparse terabyte: reading or allocating it would not end well.
    auto file = dir / "huge";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Extends the length without storing data, so the file takes up almost no disk. The cast
    // matters: shifting a plain 32-bit int by 40 is undefined.
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 40), 0);
    ::close(fd);
    EXPECT_FALSE(DataFolder::ReadFile(file, 1 << 20).has_value());
}

// A missing file is an ordinary case, such as a first start, so it gives no value and no warning,
// unlike a file over the limit.
TEST_F(DataFolderTest, ReadFileOfAMissingFileIsEmptyAndQuiet) {
    log::CaptureSink log;
    EXPECT_FALSE(DataFolder::ReadFile(dir / "absent", 100).has_value());
    EXPECT_EQ(log.Count(log::Level::Warning), 0u);
}

// On Linux a folder can be opened for reading, so a successful open alone does not prove there is
// a file to read.
TEST_F(DataFolderTest, ReadFileRefusesAFolder) {
    EXPECT_FALSE(DataFolder::ReadFile(dir.Path(), 1 << 20).has_value());
}

}  // namespace
}  // namespace engine
