// The avatar and ship registry: the shipped asset, lookups in list order, unknown identifiers,
// and the messages for a bad asset.

#include "foundation/GamePrefabs.h"

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/headless/Harness.h"

namespace game {
namespace {

using nlohmann::json;

// Runs the ship and avatar registry through its loader twice over: once on the shipped JSON file,
// then on small documents built in memory. ValidRegistry makes a correct document, Parsed turns it
// into text and sends it through the same Parse that the error cases use, and the lookup tests
// query the result. The error tests change one thing in a fresh document and compare the start of
// the message. Tests that read the log create a Harness before they touch the registry.
const std::string kAssetPath = std::string(ORVAN_SOURCE_DIR) + "/assets/data/registry.json";

// The hangar's full bars: hearts, speed, fire rate and heat rate.
constexpr int kMaxHearts = 5;
constexpr float kMaxSpeed = 1000.f;
constexpr float kMaxFireRate = 1.f;
constexpr int kMaxBurnout = 5;

// Reads the real asset from the source tree, so an edit to the data alone can fail this test. The
// ASSERTs come first because the later checks dereference the registry.
TEST(GamePrefabsAssetTest, TheShippedRegistryLoadsAndKeepsItsPromises) {
    std::string error;
    const auto registry = GamePrefabs::Load(kAssetPath, error);
    ASSERT_TRUE(registry) << error;
    EXPECT_GE(registry->SpaceshipInfo.size(), 3u);
    EXPECT_GE(registry->AvatarInfo.size(), 6u);
    ASSERT_NE(registry->GetdefaultAvataricon(), nullptr);
    ASSERT_NE(registry->GetdefaultAvatarBGicon(), nullptr);

    // Sets drop duplicates, so two ships with equal bars or equal names leave the set smaller than
    // the ship list, and the size comparisons after the loop fail.
    std::set<std::tuple<int, float, float, int>> hangarViews;
    std::set<std::string> names;
    for (size_t i = 0; i < registry->SpaceshipInfo.size(); ++i) {
        const auto& ship = registry->SpaceshipInfo[i];
        SCOPED_TRACE(ship.shipName);
        // A ship's identifier has to equal its position in the list, so inserting a ship in the
        // middle means renumbering those after it.
        EXPECT_EQ(ship.shipID, static_cast<int>(i));
        EXPECT_FALSE(ship.shipPrefab.name.empty());
        const PlayerSettings& s = ship.shipStats;
        EXPECT_LE(s.heartValue, kMaxHearts);
        EXPECT_LE(s.forwardSpeed, kMaxSpeed);
        EXPECT_LE(s.maxSpeed, kMaxSpeed);
        EXPECT_LE(s.fireRate, kMaxFireRate);
        EXPECT_LE(s.burnOutRate, kMaxBurnout);
        // The speed-up test on whole multiples is exact only when stars add up to the threshold.
        EXPECT_EQ(s.ScoreSpeed_Threshold % s.starScoreValue, 0);
        // maxSpeed is not part of the tuple. Two ships that differ only there count as the same
        // view and fail the test.
        hangarViews.insert({s.heartValue, s.forwardSpeed, s.fireRate, s.burnOutRate});
        names.insert(ship.shipName);
    }
    // Every ship shows the player a different set of bars, under a name of its own.
    EXPECT_EQ(hangarViews.size(), registry->SpaceshipInfo.size());
    EXPECT_EQ(names.size(), registry->SpaceshipInfo.size());
}

/// A small valid registry to build cases from.
json ValidRegistry() {
    // All three ships share these values. They respect the limits that the bad cases break one by
    // one: maxSpeed 900 is above forwardSpeed 400, initBurnOut is below 100, and the threshold of
    // 250 is exactly ten stars of 25.
    const json stats = {
        {"forwardSpeed", 400},
        {"maxSpeed", 900},
        {"strafeSpeed", 450},
        {"dashRollForce", 600},
        {"fireRate", 0.25},
        {"fireDuration", 3},
        {"initBurnOut", 0},
        {"burnOutRate", 2},
        {"LinearSpeed_Multiplier", 1},
        {"ScoreSpeed_Increment", 50},
        {"ScoreSpeed_IncrementMultiplier", 25},
        {"ScoreSpeed_Threshold", 250},
        {"jalaValue", 25},
        {"kavachValue", 5},
        {"heartValue", 3},
        {"starScoreValue", 25},
        {"scoreMultiplierDuration", 4},
    };
    // With an array as the target, push_back turns each braced list of string-keyed pairs into one
    // JSON object, so every call adds a single entry.
    json ships = json::array();
    for (int i = 0; i < 3; ++i) {
        // Identifiers run 0, 1, 2 in step with the index, since the parser rejects a ship whose
        // shipID differs from its position.
        ships.push_back({{"shipID", i},
                         {"shipName", "Ship " + std::to_string(i)},
                         {"shipPrefab", "Ship_" + std::to_string(i)},
                         {"shipIcon", "icon_" + std::to_string(i)},
                         {"shipStats", stats}});
    }
    json avatars = json::array();
    // Avatar 0 must be present, because the parser refuses a list without it. It stands first so
    // that the "no default avatar" case can remove it with erase(0).
    avatars.push_back({{"AvatarID", 0}, {"icon", "a0"}, {"BG", "b0"}});
    avatars.push_back({{"AvatarID", 3}, {"icon", "a3-first"}, {"BG", "b3-first"}});
    // Repeats identifier 3 on purpose, with different texts, so a lookup shows which of the two
    // entries it took. The jump from 0 to 3 also shows that avatars, unlike ships, need not be
    // numbered by position.
    avatars.push_back({{"AvatarID", 3}, {"icon", "a3-second"}, {"BG", "b3-second"}});
    return {{"AvatarInfo", avatars}, {"SpaceshipInfo", ships}};
}

// Goes through text rather than handing over the JSON object, so the real parser runs. "test.json"
// is only the label used in messages. A failed parse is recorded with EXPECT, since ASSERT cannot
// be used in a function that returns a value, and the caller then gets an empty registry.
GamePrefabs Parsed(const json& document) {
    std::string error;
    auto registry = GamePrefabs::Parse(document.dump(), "test.json", error);
    EXPECT_TRUE(registry) << error;
    return registry ? std::move(*registry) : GamePrefabs{};
}

TEST(GamePrefabsTest, LookupsTakeTheFirstEntryWithTheIdentifier) {
    engine::testing::Harness h;
    const GamePrefabs registry = Parsed(ValidRegistry());
    ASSERT_NE(registry.GetAvataricon(3), nullptr);
    EXPECT_EQ(*registry.GetAvataricon(3), "a3-first");
    EXPECT_EQ(*registry.GetAvatarBGicon(3), "b3-first");
    ASSERT_NE(registry.GetSpaceShipName(2), nullptr);
    EXPECT_EQ(*registry.GetSpaceShipName(2), "Ship 2");
    ASSERT_NE(registry.GetSpaceShipStats(1), nullptr);
    // 0.25 has an exact binary form, so comparing the parsed float with == is reliable here.
    EXPECT_EQ(registry.GetSpaceShipStats(1)->fireRate, 0.25f);
}

TEST(GamePrefabsTest, TheDefaultAvatarIsAvatarZeroAndOnlyTheIdentifiedLookupLogs) {
    engine::testing::Harness h;
    const GamePrefabs registry = Parsed(ValidRegistry());
    ASSERT_NE(registry.GetdefaultAvataricon(), nullptr);
    // Has to come before the lookups by identifier below: GetAvataricon(0) writes "GetAvataricon0"
    // to the log, and this check would then fail.
    EXPECT_FALSE(h.log().Contains("GetAvataricon"));
    // Compares the returned pointers, not the texts behind them, so both routes must lead to the
    // same stored entry.
    EXPECT_EQ(registry.GetAvataricon(0), registry.GetdefaultAvataricon());
    EXPECT_EQ(registry.GetAvatarBGicon(0), registry.GetdefaultAvatarBGicon());
    EXPECT_TRUE(h.log().Contains("GetAvataricon0"));
}

// Tries identifiers on both sides of the valid range: -1 below it, and 3, the first one past the
// last ship. Each lookup answers with a null pointer, so callers must test the result before using
// it.
TEST(GamePrefabsTest, AnUnknownIdentifierGivesNothing) {
    engine::testing::Harness h;
    const GamePrefabs registry = Parsed(ValidRegistry());
    EXPECT_EQ(registry.GetAvataricon(9), nullptr);
    EXPECT_EQ(registry.GetAvatarBGicon(-1), nullptr);
    EXPECT_EQ(registry.GetSpaceShipName(3), nullptr);
    EXPECT_EQ(registry.GetSpaceShipStats(-1), nullptr);
    EXPECT_EQ(registry.GetSpaceShipPrefab(7), nullptr);
    EXPECT_TRUE(h.log().Contains("no ship 3 in the registry", engine::log::Level::Warning));
    EXPECT_TRUE(h.log().Contains("no avatar 9 in the registry", engine::log::Level::Warning));
}

TEST(GamePrefabsTest, ShipTemplatesAreUsableOnlyOnceBound) {
    engine::testing::Harness h;
    GamePrefabs registry = Parsed(ValidRegistry());
    // Ship 0 exists, but a parsed registry holds only the template's name, so the lookup gives
    // null until binding has succeeded.
    EXPECT_EQ(registry.GetSpaceShipPrefab(0), nullptr);

    std::string error;
    // The return type is spelled out because the two returns have different types, nullopt and
    // Prefab, and the lambda could not deduce a common one. Only the last ship's template is
    // missing, so the error must name index 2 and not the first entry.
    const auto find = [](std::string_view name) -> std::optional<engine::Prefab> {
        if (name == "Ship_2") return std::nullopt;
        return engine::Prefab{"template", [](engine::GameObject&) {}};
    };
    EXPECT_FALSE(registry.BindShipTemplates(find, "test.json", error));
    EXPECT_EQ(error, "test.json: SpaceshipInfo[2].shipPrefab: no template named \"Ship_2\"");

    const auto findAll = [](std::string_view) -> std::optional<engine::Prefab> {
        return engine::Prefab{"template", [](engine::GameObject&) {}};
    };
    // Binds the same registry again after the failure above, so a failed attempt must not prevent
    // a later one.
    ASSERT_TRUE(registry.BindShipTemplates(findAll, "test.json", error));
    const engine::Prefab* prefab = registry.GetSpaceShipPrefab(1);
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(*prefab);
    // The finder names every prefab "template", so "Ship_1" can only have come from the registry
    // entry.
    EXPECT_EQ(prefab->name, "Ship_1");  // copies keep the registry's template name
}

// One way to spoil a valid document: change edits the JSON in place, and what labels the case in a
// failure report.
struct BadAsset {
    const char* what;
    std::function<void(json&)> change;
    const char* message;  // the start of the expected error
};

// Each message is the file label, then the path to the field with list indexes counted from 0,
// then the complaint. Changing the wording in the parser means changing it here too.
TEST(GamePrefabsTest, ABadAssetNamesTheFileAndTheField) {
    const BadAsset cases[] = {
        {"wrong kind of number",
         [](json& j) { j["SpaceshipInfo"][1]["shipStats"]["fireRate"] = "fast"; },
         "test.json: SpaceshipInfo[1].shipStats.fireRate: expected a number, found a string"},
        {"missing field", [](json& j) { j["SpaceshipInfo"][0]["shipStats"].erase("heartValue"); },
         "test.json: SpaceshipInfo[0].shipStats.heartValue: missing"},
        {"fraction where a whole number belongs",
         [](json& j) { j["SpaceshipInfo"][2]["shipStats"]["burnOutRate"] = 2.5; },
         "test.json: SpaceshipInfo[2].shipStats.burnOutRate: expected a whole number, found 2.5"},
        {"threshold of zero",
         [](json& j) { j["SpaceshipInfo"][0]["shipStats"]["ScoreSpeed_Threshold"] = 0; },
         "test.json: SpaceshipInfo[0].shipStats.ScoreSpeed_Threshold: expected a whole number from "
         "1"},
        {"fire rate of zero", [](json& j) { j["SpaceshipInfo"][0]["shipStats"]["fireRate"] = 0; },
         "test.json: SpaceshipInfo[0].shipStats.fireRate: expected a number greater than 0"},
        {"ship numbered out of order", [](json& j) { j["SpaceshipInfo"][1]["shipID"] = 5; },
         "test.json: SpaceshipInfo[1].shipID: expected 1"},
        {"no default avatar", [](json& j) { j["AvatarInfo"].erase(0); },
         "test.json: AvatarInfo: expected an entry with AvatarID 0"},
        {"no ships", [](json& j) { j["SpaceshipInfo"] = json::array(); },
         "test.json: SpaceshipInfo: expected at least one ship"},
        {"misspelt field", [](json& j) { j["AvatarInfo"][1]["bg"] = "x"; },
         "test.json: AvatarInfo[1].bg: unknown field"},
        {"empty name", [](json& j) { j["SpaceshipInfo"][0]["shipName"] = ""; },
         "test.json: SpaceshipInfo[0].shipName: expected a text, found an empty one"},
        {"list that is not a list", [](json& j) { j["AvatarInfo"] = json::object(); },
         "test.json: AvatarInfo: expected a list, found an object"},
        {"entry that is not an object", [](json& j) { j["SpaceshipInfo"][2] = 7; },
         "test.json: SpaceshipInfo[2]: expected an object, found a number"},
        {"heat starting full",
         [](json& j) { j["SpaceshipInfo"][0]["shipStats"]["initBurnOut"] = 100; },
         "test.json: SpaceshipInfo[0].shipStats.initBurnOut: expected a whole number from 0 to 99"},
        {"top speed below the start speed",
         [](json& j) { j["SpaceshipInfo"][0]["shipStats"]["maxSpeed"] = 100; },
         "test.json: SpaceshipInfo[0].shipStats.maxSpeed: expected at least forwardSpeed"},
        {"huge number", [](json& j) { j["SpaceshipInfo"][0]["shipStats"]["heartValue"] = 1e30; },
         "test.json: SpaceshipInfo[0].shipStats.heartValue: expected a whole number, found 1e+30"},
        {"negative avatar", [](json& j) { j["AvatarInfo"][1]["AvatarID"] = -2; },
         "test.json: AvatarInfo[1].AvatarID: expected a whole number from 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one case's damage cannot reach the next and every document
        // has exactly one fault.
        json document = ValidRegistry();
        c.change(document);
        std::string error;
        EXPECT_FALSE(GamePrefabs::Parse(document.dump(), "test.json", error));
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // A case can therefore stop at "expected a whole number from 1" and leave the rest of the
        // message open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(GamePrefabsTest, TextThatIsNotJsonOrAMissingFileIsReportedWithTheFile) {
    std::string error;
    EXPECT_FALSE(GamePrefabs::Parse("{\"AvatarInfo\": [", "test.json", error));
    EXPECT_EQ(error, "test.json: not valid JSON");
    // Reuses the error string that still holds the previous message. The prefix check below passes
    // only if Load replaces that text instead of adding to it.
    EXPECT_FALSE(GamePrefabs::Load("/nonexistent/registry.json", error));
    EXPECT_EQ(error.rfind("/nonexistent/registry.json: cannot be read", 0), 0u) << error;
}

}  // namespace
}  // namespace game
