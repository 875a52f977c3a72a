/*
 * Loads the registry of avatars and ships from a JSON asset, validates it, and answers lookups by
 * id. Load reads the text and passes it to Parse, which pulls the fields through an AssetReader
 * and then has Check test rules that span entries. A parsed ship knows only its template's name,
 * so BindShipTemplates must run before GetSpaceShipPrefab can return anything. The getters hand
 * out pointers into the registry's own lists, or null after a logged warning.
 */
#include "foundation/GamePrefabs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/store/DataFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"

namespace game {

namespace {

using nlohmann::json;

/// Reads fields out of the parsed asset, remembering the first problem with the path of the
/// field it was found in.
class AssetReader : public engine::DataAssetReader {
public:
    using DataAssetReader::DataAssetReader;

    // Yields 0 on every failure, which can also be a valid value, so callers consult failed()
    // before trusting what they have read.
    int Int(const json& object, const std::string& path, const char* key, int64_t min,
            int64_t max = std::numeric_limits<int32_t>::max()) {
        const json* value = Find(object, path, key);
        if (!value) return 0;
        const std::string field = Join(path, key);
        const std::optional<long long> n = WholeNumber(*value, field);
        if (!n) return 0;
        // The range is tested on the wide value before the cast: 3000000000 is reported under the
        // default maximum instead of being squeezed into an int.
        if (*n < min || *n > max) {
            Fail(field, "expected a whole number from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", found " + value->dump());
            return 0;
        }
        return static_cast<int>(*n);
    }

    /// A finite number >= min (> min when `exclusive`).
    float Float(const json& object, const std::string& path, const char* key, float min,
                bool exclusive = false) {
        const json* value = Find(object, path, key);
        if (!value) return 0.f;
        const std::string field = Join(path, key);
        const std::optional<float> f = FloatNumber(*value, field);
        if (!f) return 0.f;
        // With min 0, a value of 0 passes as forwardSpeed but fails as fireRate, which is
        // exclusive. The negated comparisons would also turn down NaN.
        if (exclusive ? !(*f > min) : !(*f >= min)) {
            Fail(field, std::string("expected a number ") +
                            (exclusive ? "greater than " : "of at least ") +
                            engine::DumpJson(json(min)) + ", found " + value->dump());
            return 0.f;
        }
        return *f;
    }

    std::string Text(const json& object, const std::string& path, const char* key) {
        const json* value = Find(object, path, key);
        if (!value) return {};
        const std::string field = Join(path, key);
        // The base class's Text is hidden by this method of the same name, hence the qualified
        // call.
        const std::string* text = DataAssetReader::Text(*value, field);
        if (!text) return {};
        if (text->empty()) Fail(field, "expected a text, found an empty one");
        // The limit applies to size(), which counts bytes, so a name with accented letters reaches
        // it with fewer visible characters.
        AtMost(field, static_cast<long long>(text->size()), GamePrefabs::Limits::textLength,
               " characters");
        return *text;
    }
};

// Field names appear twice, in the list of known names and in the reads below. A new setting needs
// both: if it is only read, an asset that contains it fails the check for unknown fields.
PlayerSettings ReadSettings(AssetReader& r, const json& o, const std::string& path) {
    r.OnlyKnown(
        o, path,
        {"forwardSpeed", "maxSpeed", "strafeSpeed", "dashRollForce", "fireRate", "fireDuration",
         "initBurnOut", "burnOutRate", "LinearSpeed_Multiplier", "ScoreSpeed_Increment",
         "ScoreSpeed_IncrementMultiplier", "ScoreSpeed_Threshold", "jalaValue", "kavachValue",
         "heartValue", "starScoreValue", "scoreMultiplierDuration"});
    PlayerSettings s;
    s.forwardSpeed = r.Float(o, path, "forwardSpeed", 0.f);
    s.maxSpeed = r.Float(o, path, "maxSpeed", 0.f);
    s.strafeSpeed = r.Float(o, path, "strafeSpeed", 0.f);
    s.dashRollForce = r.Float(o, path, "dashRollForce", 0.f);
    // A burst fires a volley every fireRate seconds: 0 would fire without end in one frame.
    s.fireRate = r.Float(o, path, "fireRate", 0.f, true);
    s.fireDuration = r.Float(o, path, "fireDuration", 0.f);
    // Heat runs from 0 to 100, and a ship starting at 100 would die at once.
    s.initBurnOut = r.Int(o, path, "initBurnOut", 0, 99);
    s.burnOutRate = r.Int(o, path, "burnOutRate", 0);
    s.LinearSpeed_Multiplier = r.Float(o, path, "LinearSpeed_Multiplier", 0.f);
    s.ScoreSpeed_Increment = r.Float(o, path, "ScoreSpeed_Increment", 0.f);
    s.ScoreSpeed_IncrementMultiplier = r.Float(o, path, "ScoreSpeed_IncrementMultiplier", 0.f);
    // Speed-ups start at whole multiples of the threshold.
    s.ScoreSpeed_Threshold = r.Int(o, path, "ScoreSpeed_Threshold", 1);
    s.jalaValue = r.Int(o, path, "jalaValue", 0);
    s.kavachValue = r.Float(o, path, "kavachValue", 0.f);
    // At least one heart is required, and the upper limit comes from the registry's shared Limits.
    s.heartValue = r.Int(o, path, "heartValue", 1, GamePrefabs::Limits::hearts);
    s.starScoreValue = r.Int(o, path, "starScoreValue", 0);
    // The HUD shows the multiplier's time left as a fraction of this.
    s.scoreMultiplierDuration = r.Float(o, path, "scoreMultiplierDuration", 0.f, true);
    // Runs only when all reads so far succeeded, because a failed read leaves 0 and the comparison
    // would mean nothing. Equal speeds pass; forwardSpeed 10 with maxSpeed 8 is reported against
    // maxSpeed.
    if (!r.failed() && s.maxSpeed < s.forwardSpeed) {
        r.Fail(AssetReader::Join(path, "maxSpeed"),
               "expected at least forwardSpeed (" + engine::DumpJson(json(s.forwardSpeed)) +
                   "), found " + engine::DumpJson(json(s.maxSpeed)));
    }
    return s;
}

}  // namespace

// Reading and parsing report through the same `error` string, and an empty optional is the only
// sign of failure.
std::optional<GamePrefabs> GamePrefabs::Load(const std::filesystem::path& file,
                                             std::string& error) {
    const std::string name = file.filename().string();
    const auto text = engine::ReadDataAssetText(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

// Gives back either a complete registry or nothing: entries gathered before a problem are dropped
// with the local registry. The order matters, as Check compares ids that are meaningful only once
// every field has been read without a failure.
std::optional<GamePrefabs> GamePrefabs::Parse(std::string_view text, std::string_view fileName,
                                              std::string& error) {
    const auto document = engine::ParseDataAssetObject(text, fileName, error);
    if (!document) return std::nullopt;
    AssetReader r(fileName);
    r.OnlyKnown(*document, "", {"AvatarInfo", "SpaceshipInfo"});
    GamePrefabs registry;

    // A null list skips the block without returning; the failed() test after both blocks decides
    // the outcome.
    if (const json* avatars = r.List(*document, "", "AvatarInfo")) {
        r.AtMost("AvatarInfo", static_cast<long long>(avatars->size()),
                 GamePrefabs::Limits::avatars, " avatars");
        // Testing failed() in the condition ends the loop after the first bad entry, and keeps it
        // from starting if a problem was already recorded.
        for (size_t i = 0; i < avatars->size() && !r.failed(); ++i) {
            const std::string path = AssetReader::Index("AvatarInfo", i);
            const json& entry = (*avatars)[i];
            if (!r.IsObject(entry, path)) break;
            r.OnlyKnown(entry, path, {"AvatarID", "icon", "BG"});
            AvatarData avatar;
            avatar.AvatarID = r.Int(entry, path, "AvatarID", 0);
            avatar.icon = r.Text(entry, path, "icon");
            avatar.BG = r.Text(entry, path, "BG");
            registry.AvatarInfo.push_back(std::move(avatar));
        }
    }
    if (const json* ships = r.List(*document, "", "SpaceshipInfo")) {
        r.AtMost("SpaceshipInfo", static_cast<long long>(ships->size()), GamePrefabs::Limits::ships,
                 " ships");
        for (size_t i = 0; i < ships->size() && !r.failed(); ++i) {
            const std::string path = AssetReader::Index("SpaceshipInfo", i);
            const json& entry = (*ships)[i];
            if (!r.IsObject(entry, path)) break;
            r.OnlyKnown(entry, path, {"shipID", "shipName", "shipPrefab", "shipStats", "shipIcon"});
            SpaceshipData ship;
            ship.shipID = r.Int(entry, path, "shipID", 0);
            ship.shipName = r.Text(entry, path, "shipName");
            // Only the name is filled in here. The template itself stays unbound until
            // BindShipTemplates looks it up.
            ship.shipPrefab.name = r.Text(entry, path, "shipPrefab");
            // When no stats object is found, shipStats keeps its default values for the moment.
            if (const json* stats = r.Object(entry, path, "shipStats"))
                ship.shipStats = ReadSettings(r, *stats, AssetReader::Join(path, "shipStats"));
            ship.shipIcon = r.Text(entry, path, "shipIcon");
            registry.SpaceshipInfo.push_back(std::move(ship));
        }
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    // Errors from Check carry the file name themselves, because Check builds its messages without
    // the reader.
    if (!registry.Check(fileName, error)) return std::nullopt;
    return registry;
}

// Tests what no single field can show. Parse calls it on every registry it returns, so lookups on
// a parsed registry can count on at least one ship and a default avatar.
bool GamePrefabs::Check(std::string_view fileName, std::string& error) const {
    const std::string file(fileName);
    if (SpaceshipInfo.empty()) {
        error = file + ": SpaceshipInfo: expected at least one ship, found none";
        return false;
    }
    for (size_t i = 0; i < SpaceshipInfo.size(); ++i) {
        // Ids must equal list positions, which rules out gaps and duplicates in one test: ids 0, 2
        // fail at position 1 with "expected 1, found 2".
        if (SpaceshipInfo[i].shipID != static_cast<int>(i)) {
            error = file + ": " + AssetReader::Index("SpaceshipInfo", i) + ".shipID: expected " +
                    std::to_string(i) +
                    " (ships are numbered 0 to count - 1 in list order), found " +
                    std::to_string(SpaceshipInfo[i].shipID);
            return false;
        }
    }
    // Avatars are held to less than ships: order, gaps and repeated ids are all accepted as long
    // as some entry has id 0. An empty list fails here too.
    const bool hasDefault = std::any_of(AvatarInfo.begin(), AvatarInfo.end(),
                                        [](const AvatarData& a) { return a.AvatarID == 0; });
    if (!hasDefault) {
        error = file + ": AvatarInfo: expected an entry with AvatarID 0 (the default avatar)";
        return false;
    }
    return true;
}

// Replaces each ship's named placeholder with the real template that `find` returns for that name.
// It stops at the first ship without one, leaving earlier ships bound and later ones unbound, so
// after a false result the registry is only partly usable.
bool GamePrefabs::BindShipTemplates(
    const std::function<std::optional<engine::Prefab>(std::string_view)>& find,
    std::string_view fileName, std::string& error) {
    for (size_t i = 0; i < SpaceshipInfo.size(); ++i) {
        SpaceshipData& ship = SpaceshipInfo[i];
        // An empty `find` function is treated like a lookup that found nothing, so it gives an
        // error for the first ship instead of throwing.
        auto prefab = find ? find(ship.shipPrefab.name) : std::nullopt;
        if (!prefab || !*prefab) {
            error = std::string(fileName) + ": " + AssetReader::Index("SpaceshipInfo", i) +
                    ".shipPrefab: no template named \"" + ship.shipPrefab.name + "\"";
            return false;
        }
        // The name is copied first because the assignment below overwrites the whole Prefab, its
        // name included. Keeping the registry's name also lets a later call look up the same
        // template again.
        const std::string name = ship.shipPrefab.name;
        ship.shipPrefab = std::move(*prefab);
        // Copies are named after the registry's template name.
        ship.shipPrefab.name = name;
    }
    return true;
}

// ---- Lookups.

const GamePrefabs::AvatarData* GamePrefabs::FindAvatar(int id, const char* operation) const {
    for (const AvatarData& avatar : AvatarInfo)
        if (avatar.AvatarID == id) return &avatar;
    engine::log::Warning(std::string(operation) + ": no avatar " + std::to_string(id) +
                         " in the registry");
    return nullptr;
}

// In a checked registry ids run from 0 to count - 1, so with three ships -1 and 3 both end in the
// warning and null. `operation` only names the calling getter in that warning.
const GamePrefabs::SpaceshipData* GamePrefabs::FindShip(int id, const char* operation) const {
    for (const SpaceshipData& ship : SpaceshipInfo)
        if (ship.shipID == id) return &ship;
    engine::log::Warning(std::string(operation) + ": no ship " + std::to_string(id) +
                         " in the registry");
    return nullptr;
}

const std::string* GamePrefabs::GetdefaultAvataricon() const {
    // Check guarantees avatar 0 for a parsed registry; null remains possible for one that was
    // filled in another way.
    const AvatarData* avatar = FindAvatar(0, "GetdefaultAvataricon");
    return avatar ? &avatar->icon : nullptr;
}

const std::string* GamePrefabs::GetdefaultAvatarBGicon() const {
    const AvatarData* avatar = FindAvatar(0, "GetdefaultAvatarBGicon");
    return avatar ? &avatar->BG : nullptr;
}

const std::string* GamePrefabs::GetAvataricon(int aType) const {
    engine::log::Debug("GetAvataricon" + std::to_string(aType));
    // An unknown id gives null and does not fall back to the default avatar, so a caller that
    // wants the default must ask for it.
    const AvatarData* avatar = FindAvatar(aType, "GetAvataricon");
    return avatar ? &avatar->icon : nullptr;
}

const std::string* GamePrefabs::GetAvatarBGicon(int aType) const {
    engine::log::Debug("GetAvataricon" + std::to_string(aType));
    const AvatarData* avatar = FindAvatar(aType, "GetAvatarBGicon");
    return avatar ? &avatar->BG : nullptr;
}

const std::string* GamePrefabs::GetSpaceShipName(int id) const {
    const SpaceshipData* ship = FindShip(id, "GetSpaceShipName");
    return ship ? &ship->shipName : nullptr;
}

const engine::Prefab* GamePrefabs::GetSpaceShipPrefab(int id) const {
    const SpaceshipData* ship = FindShip(id, "GetSpaceShipPrefab");
    if (!ship) return nullptr;
    // Null has two causes here, told apart by the log: an unknown id, already reported by
    // FindShip, or a known ship whose template has not been bound yet.
    if (!ship->shipPrefab) {
        engine::log::Warning("GetSpaceShipPrefab: the template \"" + ship->shipPrefab.name +
                             "\" of ship " + std::to_string(id) + " was never bound");
        return nullptr;
    }
    return &ship->shipPrefab;
}

const PlayerSettings* GamePrefabs::GetSpaceShipStats(int id) const {
    const SpaceshipData* ship = FindShip(id, "GetSpaceShipStats");
    // Points at the registry's own settings, which all callers share, so a ship that needs to
    // alter its values has to work on a copy.
    return ship ? &ship->shipStats : nullptr;
}

}  // namespace game
