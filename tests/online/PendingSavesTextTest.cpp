// The text the kept saves take in the settings store: the same compact JSON, keys in the same
// order, that earlier versions wrote (so old and new texts compare equal and either reads the
// other), and, whoever changed the store last, the next Keep or Acknowledged builds on what the
// store holds rather than on what this keeper wrote before.

#include "online/PendingSaves.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless/Harness.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using game::PendingSaves;
using Entry = PendingSaves::Entry;
using Kind = PendingSaves::Kind;

constexpr const char* kKey = PendingSaves::kSettingsKey;

// The text as earlier versions built it, with nlohmann's own dump.
std::string DumpedText(const std::vector<Entry>& entries, int64_t next) {
    nlohmann::json saves = nlohmann::json::array();
    for (const Entry& e : entries) {
        saves.push_back(
            {{"id", e.id}, {"kind", game::PendingSaveKindName(e.kind)}, {"value", e.value}});
    }
    return nlohmann::json{{"next", next}, {"saves", saves}}.dump();
}

std::vector<Entry> Alternating(int count, int firstId = 1) {
    // Values from the whole range a save can carry, the extremes included.
    const int values[] = {0, 1, -1, 1234, INT_MAX, INT_MIN, 999999, -70000};
    std::vector<Entry> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({firstId + i, i % 2 == 0 ? Kind::Score : Kind::Distance,
                       values[i % static_cast<int>(std::size(values))]});
    }
    return out;
}

struct WriteCase {
    const char* name;
    std::vector<Entry> entries;
    int64_t next;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PendingSavesWriteTextTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PendingSavesWriteTextTest, IsWhatTheJsonDumpGives) {
    std::string text = "left over from before";
    PendingSaves::WriteText(GetParam().entries, GetParam().next, text);
    EXPECT_EQ(text, DumpedText(GetParam().entries, GetParam().next));
    EXPECT_LE(text.size(), PendingSaves::kMaxTextSize);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PendingSavesWriteTextTest,
    ::testing::Values(
        WriteCase{"Empty", {}, 1}, WriteCase{"One", {{7, Kind::Score, 1234}}, 8},
        WriteCase{"Full", Alternating(PendingSaves::kMaxKept), PendingSaves::kMaxKept + 1},
        WriteCase{"ExtremeNumbers",
                  {{INT64_MIN, Kind::Distance, INT_MIN}, {INT64_MAX, Kind::Score, INT_MAX}},
                  INT64_MIN},
        WriteCase{"FullOfTheLongestEntries",
                  std::vector<Entry>(PendingSaves::kMaxKept, {INT64_MIN, Kind::Distance, INT_MIN}),
                  INT64_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// What a sequence of saves leaves in the store.
struct KeepCase {
    const char* name;
    int keeps;
    /// Acknowledged after all the keeps, by the order they were kept in (1 = the first).
    std::vector<int64_t> acknowledged;
    /// What the store then holds, and the id the next save gets.
    std::vector<Entry> kept;
    int64_t next;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class PendingSavesKeepTextTest : public ::testing::TestWithParam<KeepCase> {
protected:
    engine::testing::Harness h;
};

TEST_P(PendingSavesKeepTextTest, StoresWhatTheJsonDumpGives) {
    const KeepCase& c = GetParam();
    PendingSaves pending;
    const std::vector<Entry> all = Alternating(c.keeps);
    for (const Entry& e : all) ASSERT_EQ(pending.Keep(e.kind, e.value), e.id);
    for (int64_t id : c.acknowledged) pending.Acknowledged(id);

    if (c.kept.empty()) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey)) << "no save kept leaves no key";
    } else {
        const std::string text = engine::PlayerPrefs::GetString(kKey);
        EXPECT_EQ(text, DumpedText(c.kept, c.next));
        EXPECT_EQ(DumpedText(PendingSaves::Entries(), c.next), text) << "the reader reads it";
    }
}

std::vector<Entry> Without(std::vector<Entry> entries, int64_t id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    return entries;
}

std::vector<Entry> WithoutTheFirst(std::vector<Entry> entries) {
    entries.erase(entries.begin());
    return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PendingSavesKeepTextTest,
    ::testing::Values(KeepCase{"NoneLeft", 1, {1}, {}, 1},
                      KeepCase{"One", 1, {}, Alternating(1), 2},
                      KeepCase{"AcknowledgedInTheMiddle", 3, {2}, Without(Alternating(3), 2), 4},
                      KeepCase{"Full",
                               PendingSaves::kMaxKept,
                               {},
                               Alternating(PendingSaves::kMaxKept),
                               PendingSaves::kMaxKept + 1},
                      KeepCase{"OneOverFullDropsTheOldest",
                               PendingSaves::kMaxKept + 1,
                               {},
                               WithoutTheFirst(Alternating(PendingSaves::kMaxKept + 1)),
                               PendingSaves::kMaxKept + 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A change to the store made behind the keeper's back, after it kept a score (id 1, value 10)
// and a distance (id 2, value 20).
struct ChangeCase {
    const char* name;
    std::function<void()> change;
    /// What the store holds after the change, and the id its next save gets.
    std::vector<Entry> held;
    int64_t next;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PendingSavesChangedStoreTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override {
        pending = std::make_unique<PendingSaves>();
        pending->Keep(Kind::Score, 10);
        pending->Keep(Kind::Distance, 20);
        GetParam().change();
    }

    /// The store's text for `entries`, or "" for no key.
    static std::string Expected(const std::vector<Entry>& entries, int64_t next) {
        return entries.empty() ? "" : DumpedText(entries, next);
    }

    engine::testing::Harness h;
    std::unique_ptr<PendingSaves> pending;
};

TEST_P(PendingSavesChangedStoreTest, IsWhatTheNextKeepBuildsOn) {
    const ChangeCase& c = GetParam();
    EXPECT_EQ(pending->Keep(Kind::Score, 30), c.next);
    std::vector<Entry> expected = c.held;
    expected.push_back({c.next, Kind::Score, 30});
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), Expected(expected, c.next + 1));
}

TEST_P(PendingSavesChangedStoreTest, IsWhatTheNextAcknowledgedBuildsOn) {
    const ChangeCase& c = GetParam();
    const bool hadKey = engine::PlayerPrefs::HasKey(kKey);
    const std::string before = engine::PlayerPrefs::GetString(kKey);
    pending->Acknowledged(2);
    const std::vector<Entry> left = Without(c.held, 2);
    const bool removed = left.size() != c.held.size();
    if (removed) {
        EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), Expected(left, c.next));
        EXPECT_EQ(engine::PlayerPrefs::HasKey(kKey), !left.empty());
    } else {
        // Nothing to take away: the store keeps what the change left, readable or not.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(kKey), hadKey);
        EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), before);
    }
    // With the last save gone the key goes too, and the ids start again.
    EXPECT_EQ(pending->Keep(Kind::Distance, 40), removed && left.empty() ? 1 : c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PendingSavesChangedStoreTest,
    ::testing::Values(
        ChangeCase{"Untouched", [] {}, {{1, Kind::Score, 10}, {2, Kind::Distance, 20}}, 3},
        ChangeCase{"AnotherKeeperKeptOne",
                   [] { PendingSaves().Keep(Kind::Distance, 99); },
                   {{1, Kind::Score, 10}, {2, Kind::Distance, 20}, {3, Kind::Distance, 99}},
                   4},
        ChangeCase{"AnotherKeeperAcknowledgedOne",
                   [] { PendingSaves().Acknowledged(1); },
                   {{2, Kind::Distance, 20}},
                   3},
        ChangeCase{"RewrittenWithOtherIds",
                   [] {
                       engine::PlayerPrefs::SetString(
                           kKey, R"({"next":40,"saves":[{"id":2,"kind":"distance","value":20},)"
                                 R"({"id":39,"kind":"score","value":7}]})");
                   },
                   {{2, Kind::Distance, 20}, {39, Kind::Score, 7}},
                   40},
        ChangeCase{"KeyRemoved", [] { engine::PlayerPrefs::DeleteKey(kKey); }, {}, 1},
        ChangeCase{
            "UnreadableText", [] { engine::PlayerPrefs::SetString(kKey, "{not json"); }, {}, 1},
        ChangeCase{"AnIntegerUnderTheKey", [] { engine::PlayerPrefs::SetInt(kKey, 5); }, {}, 1},
        ChangeCase{"AnotherStoreInstalled",
                   [] {
                       auto store = std::make_unique<engine::MemorySettingsStore>();
                       store->SetString(kKey, R"({"next":2,"saves":[{"id":1,"kind":"score",)"
                                              R"("value":10}]})");
                       engine::PlayerPrefs::Install(std::move(store));
                   },
                   {{1, Kind::Score, 10}},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
