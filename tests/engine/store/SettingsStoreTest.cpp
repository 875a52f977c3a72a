// The rules every settings store follows, checked on the in-memory store and on the SQLite store
// alike: one value of one kind per key, defaults for absent and wrong-kind keys, deletion, and
// keys and values kept literally whatever characters they hold.

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

#include "engine/store/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {
namespace {

using testing::TempDir;

// Runs the same checks on each kind of store by building it from a factory carried in the test
// parameter. Every fixture owns a temporary folder and a store that SetUp makes in it, and the
// tests reach that store only through the SettingsStore interface. Value and read cases are
// crossed with the store kinds, so a new row in a table runs on both. Set and ExpectReadsAs turn a
// variant into the matching typed calls, which lets one test body serve integers, decimals and
// text.
struct StoreKind {
    const char* name;
    // Builds an empty store for one test. The memory kind ignores the folder; the SQLite kind
    // keeps its file there, so the folder must outlive the store.
    std::function<std::unique_ptr<SettingsStore>(const TempDir&)> make;
};

const StoreKind kMemory{"Memory", [](const TempDir&) -> std::unique_ptr<SettingsStore> {
                            return std::make_unique<MemorySettingsStore>();
                        }};
const StoreKind kSqlite{"Sqlite", [](const TempDir& dir) -> std::unique_ptr<SettingsStore> {
                            return std::make_unique<SqliteSettingsStore>(dir / "settings.db");
                        }};

using Value = std::variant<int, float, std::string>;

// Calls the setter that matches the type held by the variant. The last branch takes whatever is
// neither int nor float, so a type added to Value needs a branch of its own here.
void Set(SettingsStore& store, std::string_view key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The test must be made at compile time: the lambda is built once per type, and a
            // plain `if` would also have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else
                store.SetString(key, v);
        },
        value);
}

// Defaults no test value uses, so a default can never pass for a stored value.
constexpr int kIntDefault = -424242;
// Exactly representable as a float, so comparing it with == is sound.
constexpr float kFloatDefault = -4242.5f;
const std::string kStringDefault = "<default>";

struct ValueCase {
    const char* name;
    Value value;
};

const ValueCase kValues[] = {
    {"IntZero", 0},
    {"IntOne", 1},
    {"IntNegative", -7},
    {"IntMax", std::numeric_limits<int>::max()},
    {"IntMin", std::numeric_limits<int>::min()},
    {"FloatZero", 0.0f},
    {"FloatHalf", 0.5f},
    {"FloatNegative", -1.25f},
    {"FloatTiny", 1e-38f},
    {"FloatHuge", 3.4e38f},
    {"FloatInfinity", std::numeric_limits<float>::infinity()},
    {"FloatNotANumber", std::numeric_limits<float>::quiet_NaN()},
    {"StringEmpty", std::string()},
    {"StringPlain", std::string("hello")},
    {"StringUtf8", std::string("Gr\xc3\xbc\xc3\x9f dich \xf0\x9f\x9a\x80")},
    {"StringWithNul", std::string("a\0b", 3)},
    {"StringLong", std::string(100000, 'x')},
};

class StoreValueTest : public ::testing::TestWithParam<std::tuple<StoreKind, ValueCase>> {
protected:
    void SetUp() override { store = std::get<0>(GetParam()).make(dir); }
    const Value& value() const { return std::get<1>(GetParam()).value; }

    // Declared before `store` on purpose: members are destroyed in reverse order, so the store
    // closes its file before the folder object goes. The other fixtures keep the same order.
    TempDir dir;
    std::unique_ptr<SettingsStore> store;
};

// Reads `key` back through every kind's getter and checks the stored kind gives the value and
// the other kinds give their defaults.
void ExpectReadsAs(SettingsStore& store, std::string_view key, const Value& value) {
    // get_if gives null when the variant holds another kind, so exactly one of the three blocks
    // expects the value and the other two expect their defaults.
    if (auto* i = std::get_if<int>(&value)) {
        EXPECT_EQ(store.GetInt(key, kIntDefault), *i);
    } else {
        EXPECT_EQ(store.GetInt(key, kIntDefault), kIntDefault);
    }
    if (auto* f = std::get_if<float>(&value)) {
        float got = store.GetFloat(key, kFloatDefault);
        // NaN is not equal even to itself, so EXPECT_EQ would fail on a value that was kept
        // correctly.
        if (std::isnan(*f))
            EXPECT_TRUE(std::isnan(got)) << got;
        else
            EXPECT_EQ(got, *f);
    } else {
        EXPECT_EQ(store.GetFloat(key, kFloatDefault), kFloatDefault);
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, kStringDefault), *s);
    } else {
        EXPECT_EQ(store.GetString(key, kStringDefault), kStringDefault);
    }
}

TEST_P(StoreValueTest, SetValueReadsBackOnlyAsItsOwnKind) {
    Set(*store, "key", value());
    EXPECT_TRUE(store->HasKey("key"));
    ExpectReadsAs(*store, "key", value());
}

TEST_P(StoreValueTest, DeletedKeyIsAbsentAndOthersStay) {
    Set(*store, "key", value());
    store->SetInt("neighbour", 5);
    store->DeleteKey("key");
    EXPECT_FALSE(store->HasKey("key"));
    // All three getters are asked, because a value left behind under any kind would show in only
    // one of them.
    EXPECT_EQ(store->GetInt("key", kIntDefault), kIntDefault);
    EXPECT_EQ(store->GetFloat("key", kFloatDefault), kFloatDefault);
    EXPECT_EQ(store->GetString("key", kStringDefault), kStringDefault);
    EXPECT_EQ(store->GetInt("neighbour"), 5);
}

TEST_P(StoreValueTest, SetOfAnotherKindReplacesTheKind) {
    // Each value is first stored over a key that held a value of a different kind.
    Value before = std::holds_alternative<std::string>(value()) ? Value(9) : Value("text");
    // For IntOne the key holds "text" first and then 1, so GetString must give its default again;
    // for the text cases the earlier value is the integer 9.
    Set(*store, "key", before);
    Set(*store, "key", value());
    ExpectReadsAs(*store, "key", value());
}

// Builds names such as Sqlite_IntMax. GoogleTest needs them unique and made of letters, digits and
// underscores, so the `name` fields must keep to that.
std::string ValueTestName(const ::testing::TestParamInfo<std::tuple<StoreKind, ValueCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// Two stores times 17 values give 34 runs of each StoreValueTest.
INSTANTIATE_TEST_SUITE_P(AllStores, StoreValueTest,
                         ::testing::Combine(::testing::Values(kMemory, kSqlite),
                                            ::testing::ValuesIn(kValues)),
                         ValueTestName);

class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir); }

    TempDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreTest, AbsentKeyReadsAsZeroOrEmptyUnlessADefaultIsGiven) {
    EXPECT_FALSE(store->HasKey("musicOn"));
    EXPECT_EQ(store->GetInt("musicOn"), 0);
    EXPECT_EQ(store->GetFloat("Musicvol"), 0.0f);
    EXPECT_EQ(store->GetString("emailid"), "");
    EXPECT_EQ(store->GetInt("shipSelected", 3), 3);
    EXPECT_EQ(store->GetFloat("Musicvol", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("emailid", "none"), "none");
}

// The defaults passed are not 0 or empty, and the keys are looked up afterwards, so a store that
// saved a default on a miss would be caught.
TEST_P(StoreTest, ReadingNeverCreatesAKey) {
    store->GetInt("a", 1);
    store->GetFloat("b", 1.0f);
    store->GetString("c", "x");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_P(StoreTest, DeletingAnAbsentKeyChangesNothing) {
    store->SetString("emailid", "kept");
    store->DeleteKey("LoginMode");
    EXPECT_EQ(store->GetString("emailid"), "kept");
}

TEST_P(StoreTest, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
    store->SetInt("LoginMode", 1);
    store->SetFloat("Ship_0_Speed", 2.5f);
    store->SetString("emailid", "someone");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("LoginMode"));
    EXPECT_FALSE(store->HasKey("Ship_0_Speed"));
    EXPECT_FALSE(store->HasKey("emailid"));

    // Writing after the erasure shows that only the keys went, not the store's ability to take new
    // ones.
    store->SetInt("tutorialCompleted", 1);
    EXPECT_EQ(store->GetInt("tutorialCompleted"), 1);
}

TEST_P(StoreTest, KeysAreDistinctExactly) {
    // Keys that differ only in case, spacing or a trailing character are different keys.
    store->SetInt("musicOn", 1);
    EXPECT_FALSE(store->HasKey("musicon"));
    EXPECT_FALSE(store->HasKey("musicOn "));
    EXPECT_FALSE(store->HasKey("music"));
    EXPECT_FALSE(store->HasKey("musicOnx"));
}

// ReadString reads what GetString reads, into the caller's string.
struct ReadCase {
    const char* name;
    // Brings the empty store into the state to be read; the test then always reads the key named
    // "key".
    std::function<void(SettingsStore&)> setUp;
    // What ReadString must return: true only when the key holds text, so a number counts as not
    // found.
    bool found;
    // What the caller's string must hold afterwards. It is empty both for a miss and for a stored
    // empty text, and only `found` tells the two apart.
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const ReadCase kReads[] = {
    {"AbsentKey", [](SettingsStore&) {}, false, ""},
    {"Text", [](SettingsStore& s) { s.SetString("key", "pilot"); }, true, "pilot"},
    {"EmptyText", [](SettingsStore& s) { s.SetString("key", ""); }, true, ""},
    {"TextWithNul", [](SettingsStore& s) { s.SetString("key", std::string("a\0b", 3)); }, true,
     std::string("a\0b", 3)},
    {"AnInteger", [](SettingsStore& s) { s.SetInt("key", 3); }, false, ""},
    {"ADecimal", [](SettingsStore& s) { s.SetFloat("key", 0.5f); }, false, ""},
    {"DeletedKey",
     [](SettingsStore& s) {
         s.SetString("key", "gone");
         s.DeleteKey("key");
     },
     false, ""},
    {"ReservedKey", [](SettingsStore& s) { s.Reserve("key", 64); }, false, ""},
    {"ReservedThenSet",
     [](SettingsStore& s) {
         s.Reserve("key", 64);
         s.SetString("key", "set");
     },
     true, "set"},
    {"ReservedSetAndDeleted",
     [](SettingsStore& s) {
         // Deletion must take the text away whatever becomes of the reserved room.
         s.Reserve("key", 64);
         s.SetString("key", "set");
         s.DeleteKey("key");
     },
     false, ""},
    {"ReservedSetAndAllDeleted",
     [](SettingsStore& s) {
         s.Reserve("key", 64);
         s.SetString("key", "set");
         s.DeleteAll();
     },
     false, ""},
    {"ReservedOverAnInteger",
     [](SettingsStore& s) {
         // Reserving room for text must not make an integer readable as text.
         s.SetInt("key", 3);
         s.Reserve("key", 64);
     },
     false, ""},
    {"SetOverALongerText",
     [](SettingsStore& s) {
         // 300 characters give way to 5, so any tail of the longer text would show in the result.
         s.SetString("key", std::string(300, 'x'));
         s.SetString("key", "short");
     },
     true, "short"},
};

class StoreReadStringTest : public ::testing::TestWithParam<std::tuple<StoreKind, ReadCase>> {
protected:
    void SetUp() override { store = std::get<0>(GetParam()).make(dir); }
    const ReadCase& read() const { return std::get<1>(GetParam()); }

    TempDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreReadStringTest, ReadsWhatGetStringReads) {
    read().setUp(*store);
    // Starts out filled, so a miss has to clear it and a hit has to replace it, not append to it.
    std::string out = "left over from an earlier read";
    EXPECT_EQ(store->ReadString("key", out), read().found);
    EXPECT_EQ(out, read().text);
    // The default separates the two empty results: EmptyText gives "" here, while AbsentKey gives
    // "<default>".
    EXPECT_EQ(store->GetString("key", kStringDefault), read().found ? read().text : kStringDefault);
}

TEST_P(StoreReadStringTest, ReusesTheCallersRoom) {
    read().setUp(*store);
    std::string out;
    // The texts read here are at most 5 bytes long, so 1024 bytes leave no reason to reallocate.
    // The address stays the same only if ReadString writes into this buffer; assigning a newly
    // built string by move could bring another one.
    out.reserve(1024);
    const char* room = out.data();
    store->ReadString("key", out);
    EXPECT_EQ(out.data(), room);
}

std::string ReadTestName(const ::testing::TestParamInfo<std::tuple<StoreKind, ReadCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(AllStores, StoreReadStringTest,
                         ::testing::Combine(::testing::Values(kMemory, kSqlite),
                                            ::testing::ValuesIn(kReads)),
                         ReadTestName);

// Takes one reserved key through absent, integer, text, deleted and decimal, to show that the
// reservation ties it to no kind.
TEST_P(StoreTest, AReservedKeyStaysAbsentUntilSetAndReadsLikeAnyOther) {
    store->Reserve("pendingSaves", 4096);
    EXPECT_FALSE(store->HasKey("pendingSaves"));
    EXPECT_EQ(store->GetString("pendingSaves", kStringDefault), kStringDefault);
    store->SetInt("pendingSaves", 4);
    EXPECT_EQ(store->GetInt("pendingSaves"), 4);
    // 5000 characters exceed the 4096 reserved: the reservation is a hint about size, not a limit,
    // and the text must come back whole.
    store->SetString("pendingSaves", std::string(5000, 'y'));
    EXPECT_EQ(store->GetString("pendingSaves"), std::string(5000, 'y'));
    store->DeleteKey("pendingSaves");
    EXPECT_FALSE(store->HasKey("pendingSaves"));
    EXPECT_EQ(store->GetInt("pendingSaves", kIntDefault), kIntDefault);
    store->SetFloat("pendingSaves", 0.25f);
    EXPECT_EQ(store->GetFloat("pendingSaves"), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(AllStores, StoreTest, ::testing::Values(kMemory, kSqlite),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys come from outside (scenes, the server); whatever they hold must be one literal key.
const char* const kHostileKeys[] = {
    "",
    "'",
    "\"",
    "key'; DROP TABLE settings; --",
    "x' OR '1'='1",
    "Robert'); DELETE FROM settings; --",
    "\"; DELETE FROM settings WHERE \"\"=\"",
    "%",
    "_",
    "a_c",
    "a%c",
    "?1",
    ":key",
    "@key",
    "$key",
    "line\nbreak",
    "Ship_{0}_{1}",
};

class StoreHostileKeyTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(dir); }

    TempDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreHostileKeyTest, EveryKeyIsStoredLiterallyAndApart) {
    store->SetString("abc", "bystander");
    int n = 0;
    // Numbers the keys by position and writes them all before reading any. If writing "a%c" (11)
    // also hit "a_c" (10), the loop below would read 11 for "a_c" and fail.
    for (const char* key : kHostileKeys) store->SetInt(key, ++n);

    n = 0;
    for (const char* key : kHostileKeys) {
        EXPECT_EQ(store->GetInt(key, kIntDefault), ++n) << "key [" << key << "]";
    }
    // Wildcards match nothing but themselves, and no key reached the bystander.
    EXPECT_EQ(store->GetString("abc"), "bystander");
    // Taken as a pattern, "a_c" or "a%c" would match this key, and "%" would match the next one.
    EXPECT_FALSE(store->HasKey("aXc"));
    EXPECT_FALSE(store->HasKey("anything"));

    // Deleting "%" or "a_c" as a pattern would take "abc" along, which is why the bystander is
    // read again afterwards.
    for (const char* key : kHostileKeys) store->DeleteKey(key);
    EXPECT_EQ(store->GetString("abc"), "bystander");
    for (const char* key : kHostileKeys) EXPECT_FALSE(store->HasKey(key)) << "key [" << key << "]";
}

TEST_P(StoreHostileKeyTest, ValuesHoldingSqlAreStoredLiterally) {
    for (const char* text : kHostileKeys) {
        // Each text replaces the one before under the same key, so quotes and placeholders pass
        // through both the first write and the overwriting ones.
        store->SetString("value", text);
        EXPECT_EQ(store->GetString("value"), text);
    }
    // A last write and read under another key show that the table still stands after the texts
    // that speak of dropping or emptying it.
    store->SetInt("other", 3);
    EXPECT_EQ(store->GetInt("other"), 3);
}

INSTANTIATE_TEST_SUITE_P(AllStores, StoreHostileKeyTest, ::testing::Values(kMemory, kSqlite),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
