// Serialised save files: round trips, recovery from corrupt and foreign files, bounded reading
// of what a file declares, refused names, and the Base64 text form.

#include "foundation/SerializedSave.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/headless/Harness.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TempDir.h"
#include "engine/util/Base64.h"

namespace game {

// The member initialisers are the default save, the value a failed load resets to. `sample` in the
// fixture differs from them in all three fields, so a field that was not reset shows up in the
// comparison.
struct PilotSave {
    int level = 1;
    std::string name = "rookie";
    std::vector<float> bestTimes;
    friend bool operator==(const PilotSave&, const PilotSave&) = default;
};
// Keys absent from the JSON take their value from a default PilotSave instead of raising an error.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PilotSave, level, name, bestTimes)

struct HangarSave {
    int coins = 0;
    friend bool operator==(const HangarSave&, const HangarSave&) = default;
};
// PilotSave shares no key with this type and fills in missing ones, so a stored HangarSave would
// parse as a default PilotSave without complaint. Only the type name kept beside the value tells
// them apart.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HangarSave, coins)

namespace {

namespace fs = std::filesystem;

// Writes the bytes directly, so a test can make files that Save would never produce. The stream
// closes on return, which puts everything on disk before the next Load. It creates the file but
// not its folder.
void WriteRaw(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadRaw(const fs::path& file) {
    // The stream buffer iterator takes the bytes as they are, white space included. A file that
    // cannot be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/// The CBOR head of the envelope for a PilotSave, up to the value.
std::vector<uint8_t> EnvelopeHead() {
    // 0x64, 0x69 and, further down, 0x65 are CBOR text heads holding the lengths 4, 9 and 5 of
    // "type", "PilotSave" and "value". Renaming the struct to a name of another length means
    // changing 0x69 too.
    std::vector<uint8_t> bytes = {0xA2, 0x64, 't', 'y', 'p', 'e', 0x69};
    for (char c : std::string("PilotSave")) bytes.push_back(static_cast<uint8_t>(c));
    bytes.insert(bytes.end(), {0x65, 'v', 'a', 'l', 'u', 'e'});
    return bytes;
}

// The data folder root is process-wide, so it points at this test's directory only between SetUp
// and TearDown. The harness is there chiefly for its log, since many refusals are told apart by
// the message they leave.
class SerializedSaveTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetRoot(dir.Path()); }
    void TearDown() override { engine::DataFolder::SetRoot({}); }

    fs::path Saves(const char* name) const { return engine::DataFolder::SavesDir() / name; }

    engine::testing::TempDir dir;
    engine::testing::Harness h;
    // 61.5 and 58.25 have exact binary forms, so the round trips can compare with == and need no
    // tolerance.
    const PilotSave sample{7, "Nova", {61.5f, 58.25f}};
};

TEST_F(SerializedSaveTest, AValueReadsBackEqual) {
    ASSERT_TRUE(SerializedSave::Save("pilot.sav", sample));
    EXPECT_TRUE(SerializedSave::FileExist("pilot.sav"));
    EXPECT_TRUE(h.log().Contains(Saves("pilot.sav").string()));
    PilotSave loaded;
    // The last argument says whether a missing file should be created with a default; false keeps
    // the load from making one.
    EXPECT_TRUE(SerializedSave::Load("pilot.sav", loaded, false));
    EXPECT_EQ(loaded, sample);
}

TEST_F(SerializedSaveTest, AGarbageFileIsReplacedByTheDefault) {
    const std::string garbage = "this is not a save file \x01\x02\xff";
    WriteRaw(Saves("pilot.sav"), std::vector<uint8_t>(garbage.begin(), garbage.end()));
    // Starting from `sample` makes the reset visible: a load that failed and left the variable
    // alone would still hold level 7.
    PilotSave loaded = sample;
    EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, false));
    EXPECT_EQ(loaded, PilotSave{});
    EXPECT_TRUE(h.log().Contains("Could not deserialize the file since: "));
    EXPECT_TRUE(
        h.log().Contains("Deleting the corrupt save file and resetting the values to default"));

    // The file now holds the default, which the next load reads without complaint.
    h.log().Clear();
    PilotSave again = sample;
    // With false as the last argument no file is created here, so a true result can come only from
    // the file the failed load wrote.
    EXPECT_TRUE(SerializedSave::Load("pilot.sav", again, false));
    EXPECT_EQ(again, PilotSave{});
    EXPECT_FALSE(h.log().Contains("Could not deserialize"));
}

TEST_F(SerializedSaveTest, ALoadAsAnotherTypeIsRefused) {
    ASSERT_TRUE(SerializedSave::Save("hangar.sav", HangarSave{1200}));
    PilotSave loaded = sample;
    EXPECT_FALSE(SerializedSave::Load("hangar.sav", loaded, false));
    EXPECT_EQ(loaded, PilotSave{});
    EXPECT_TRUE(h.log().Contains("the stored value is a HangarSave, not a PilotSave"));
    // The refused file was replaced by a default of the type asked for.
    HangarSave hangar{5};
    // The file now holds a default PilotSave, so even its original type is refused. That false
    // result is the proof that the first refusal replaced the file; 5 then turns into the default
    // 0.
    EXPECT_FALSE(SerializedSave::Load("hangar.sav", hangar, false));
    EXPECT_EQ(hangar, HangarSave{});
}

TEST_F(SerializedSaveTest, DeclaredLengthsBeyondTheFileAreRefusedBeforeAnythingIsBuilt) {
    // The tails take the place of the value. The first declares eight length bytes 00 00 00 01 00
    // 00 00 00, which is 2^32, and then supplies a single character. A reader that reserved memory
    // by the declared number would try to allocate it before noticing that the file had ended.
    const struct {
        const char* what;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"a 4 GiB string", {0x7B, 0, 0, 0, 1, 0, 0, 0, 0, 'x'}},
        {"a list of 2^62 entries", {0x9B, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x00}},
        {"a map of a billion pairs", {0xBA, 0x40, 0, 0, 0, 0x00, 0x00}},
        {"a truncated length", {0x79, 0x01}},
        {"an indefinite list", {0x9F, 0x00, 0xFF}},
        {"a tag", {0xC1, 0x00}},
        {"trailing bytes", {0xA0, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The head is well formed and names the right type, so a refusal can come only from the
        // tail. In the last case 0xA0 alone, an empty map, would load as a default PilotSave; the
        // extra byte after it is what makes the file bad.
        std::vector<uint8_t> bytes = EnvelopeHead();
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        WriteRaw(Saves("pilot.sav"), bytes);
        PilotSave loaded = sample;
        EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, false));
        EXPECT_EQ(loaded, PilotSave{});
    }
}

TEST_F(SerializedSaveTest, DeepNestingIsRefused) {
    std::vector<uint8_t> bytes = EnvelopeHead();
    // Every level is a well-formed list of one entry, so no length check can stop it. A reader
    // that calls itself for each level would go 100000 calls deep, hence the limit on nesting.
    bytes.insert(bytes.end(), 100000, 0x81);  // a list in a list in a list ...
    // Completes the innermost list, so the file is not refused for being cut short. The log check
    // below confirms that depth was the reason.
    bytes.push_back(0x00);
    WriteRaw(Saves("pilot.sav"), bytes);
    PilotSave loaded = sample;
    EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, false));
    EXPECT_TRUE(h.log().Contains("nested deeper than"));
}

TEST_F(SerializedSaveTest, AFileLargerThanTheLimitIsNotRead) {
    // One byte above the limit, the smallest size that has to be refused.
    WriteRaw(Saves("pilot.sav"), std::vector<uint8_t>(SerializedSave::kMaxFileBytes + 1, 0));
    PilotSave loaded = sample;
    EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, false));
    EXPECT_EQ(loaded, PilotSave{});
    // The oversized file was replaced as well: what is left is the short default save.
    EXPECT_LT(fs::file_size(Saves("pilot.sav")), 1000u);
}

TEST_F(SerializedSaveTest, AMissingFileIsMadeOnlyWhenADefaultIsAskedFor) {
    PilotSave loaded = sample;
    EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, false));
    // A missing file is not treated as a corrupt one: the caller's value stays as it was and
    // nothing is written.
    EXPECT_EQ(loaded, sample);
    EXPECT_FALSE(SerializedSave::FileExist("pilot.sav"));

    // The result is false here too, although the default was written and handed back. True is kept
    // for a value that was read from the file.
    EXPECT_FALSE(SerializedSave::Load("pilot.sav", loaded, true));
    EXPECT_EQ(loaded, PilotSave{});
    EXPECT_TRUE(SerializedSave::FileExist("pilot.sav"));
}

TEST_F(SerializedSaveTest, NamesThatCouldLeaveTheSaveFolderAreRefused) {
    // "x..y" could name a plain file inside the folder, yet it is refused: two dots in a row are
    // rejected wherever they stand, and so is a backslash.
    const char* names[] = {"", "..", "../pilot.sav", "a/b.sav", "/etc/passwd", "a\\b", "x..y"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SerializedSave::Save(name, sample));
        EXPECT_FALSE(SerializedSave::FileExist(name));
        PilotSave loaded = sample;
        // True asks for a default file, which a refused name must not get. Unlike a corrupt file,
        // a refused name leaves the caller's value alone.
        EXPECT_FALSE(SerializedSave::Load(name, loaded, true));
        EXPECT_EQ(loaded, sample);
        EXPECT_FALSE(SerializedSave::AddOrUpdateKeysToLocal(name, "x"));
        EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal(name), "");
    }
    // This is where "../pilot.sav" would have landed. The folder itself has to be empty too, so no
    // name was altered and then used.
    EXPECT_FALSE(fs::exists(dir.Path() / "pilot.sav"));
    EXPECT_TRUE(fs::is_empty(engine::DataFolder::SavesDir()));
}

TEST_F(SerializedSaveTest, TextFormRoundTripsInTheBase64Alphabet) {
    const std::string text = SerializedSave::SerializeToString(sample);
    ASSERT_FALSE(text.empty());
    // Base64 turns every 3 bytes into 4 characters and pads the last group.
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    const auto back = SerializedSave::DeserializeFromString<PilotSave>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample);

    // The text holds exactly the bytes of a file of the same value.
    ASSERT_TRUE(SerializedSave::Save("pilot.sav", sample));
    const auto bytes = ReadRaw(Saves("pilot.sav"));
    const auto decoded = engine::Base64::Decode(text);
    ASSERT_TRUE(decoded);
    // Equal bytes mean that the text and the file share one encoding, envelope included, so a
    // value can move between the two forms.
    EXPECT_EQ(*decoded, bytes);
}

TEST_F(SerializedSaveTest, MalformedOrForeignTextIsRefused) {
    // The texts fail at different stages. This one has characters outside the alphabet, the next
    // decodes but holds no envelope, and the one after that is a sound envelope of another type.
    EXPECT_FALSE(SerializedSave::DeserializeFromString<PilotSave>("not base64!"));
    EXPECT_FALSE(SerializedSave::DeserializeFromString<PilotSave>("aGVsbG8="));  // "hello"
    EXPECT_FALSE(SerializedSave::DeserializeFromString<PilotSave>(
        SerializedSave::SerializeToString(HangarSave{3})));
    EXPECT_FALSE(SerializedSave::DeserializeFromString<PilotSave>(""));
}

TEST_F(SerializedSaveTest, TextsWrittenByKeyReadBack) {
    // UpdateFile works only on a file that exists: it returns false and creates nothing.
    // AddOrUpdateKeysToLocal below is the call that creates the file.
    EXPECT_FALSE(SerializedSave::UpdateFile("doc.sav", "{\"a\":1}"));
    EXPECT_FALSE(SerializedSave::FileExist("doc.sav"));
    EXPECT_TRUE(h.log().Contains("doc.sav File is not Exists. Can't Update any data"));

    ASSERT_TRUE(SerializedSave::AddOrUpdateKeysToLocal("doc.sav", "{\"a\":1}"));
    EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal("doc.sav"), "{\"a\":1}");
    ASSERT_TRUE(SerializedSave::UpdateFile("doc.sav", "{\"a\":2}"));
    // The new text replaces the old one as a whole; no keys are merged.
    EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal("doc.sav"), "{\"a\":2}");
    std::string text;
    // The document is stored as an ordinary std::string value, so the typed Load can read it as
    // well.
    EXPECT_TRUE(SerializedSave::Load("doc.sav", text, false));
    EXPECT_EQ(text, "{\"a\":2}");

    EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal("none.sav"), "");
}

TEST_F(SerializedSaveTest, AnUnreadableDocumentGivesEmptyTextAndKeepsTheFile) {
    WriteRaw(Saves("doc.sav"), {0xFF, 0x00, 0x13});
    // Unlike Load, this reader never replaces a file it cannot read. The bytes stay on disk, and
    // the caller gets the same empty text as for a missing file.
    EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal("doc.sav"), "");
    EXPECT_TRUE(h.log().Contains("Could not deserialize the file since: "));
    EXPECT_TRUE(SerializedSave::FileExist("doc.sav"));
}

TEST_F(SerializedSaveTest, AnyStoredValueHasATextForm) {
    ASSERT_TRUE(SerializedSave::Save("hangar.sav", HangarSave{42}));
    // A stored value that is not a string comes back as its JSON text, whereas a stored string
    // comes back as it is, without added quotes.
    EXPECT_EQ(SerializedSave::FindDocumentByKeyValueFromLocal("hangar.sav"), "{\"coins\":42}");
}

TEST_F(SerializedSaveTest, DeletingFiles) {
    SerializedSave::DeleteFile("missing.sav");
    EXPECT_TRUE(h.log().Contains("Flie is not Exists "));

    ASSERT_TRUE(SerializedSave::Save("a.sav", sample));
    ASSERT_TRUE(SerializedSave::Save("b.sav", sample));
    fs::create_directories(engine::DataFolder::SavesDir() / "slot1");
    // DeleteAllFile removes the files directly inside the save folder; this one, a level deeper,
    // has to survive.
    WriteRaw(engine::DataFolder::SavesDir() / "slot1" / "kept.sav", {1, 2, 3});

    SerializedSave::DeleteFile("a.sav");
    EXPECT_FALSE(SerializedSave::FileExist("a.sav"));
    SerializedSave::DeleteAllFile();
    EXPECT_TRUE(h.log().Contains("Delete All File " + engine::DataFolder::SavesDir().string()));
    EXPECT_FALSE(SerializedSave::FileExist("b.sav"));
    EXPECT_TRUE(fs::exists(engine::DataFolder::SavesDir() / "slot1" / "kept.sav"));
}

TEST_F(SerializedSaveTest, SavingReplacesTheFileWithoutLeavingTemporaryFiles) {
    ASSERT_TRUE(SerializedSave::Save("pilot.sav", sample));
    ASSERT_TRUE(SerializedSave::Save("pilot.sav", PilotSave{2, "Ace", {}}));
    PilotSave loaded;
    EXPECT_TRUE(SerializedSave::Load("pilot.sav", loaded, false));
    EXPECT_EQ(loaded, (PilotSave{2, "Ace", {}}));
    // Counting every entry, not just the .sav files, reveals a temporary file left behind under
    // whatever name: the count would then exceed 1.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(engine::DataFolder::SavesDir())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace game
