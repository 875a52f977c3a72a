#pragma once
// The registry of avatars and ships: a data asset (assets/data/registry.json) loaded and checked
// once at start and then held for the whole run (by MasterDataHolder), through which every other
// module reaches avatar pictures and ship names, templates and tuning.
//
// Pictures are named by their sprite names. Ships name their object template; the content layer
// binds the names to its templates with BindShipTemplates.
//
// Invariants every caller may rely on once Load (or Check) has accepted a registry: at least one
// ship, ship identifiers 0 .. count - 1 in list order (so a position in SpaceshipInfo is a ship
// identifier), and an avatar entry with AvatarID 0 (the default avatar). Lookups take the first
// entry, in list order, whose identifier matches, and give nullptr for an identifier that no
// entry carries (logged); the pointers stay valid as long as the registry is neither changed
// nor destroyed.
//
// A bad asset is refused with one message naming the file and the field, for example
//   registry.json: SpaceshipInfo[1].shipStats.fireRate: expected a number, found a string

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "gameplay/PlayerSettings.h"

namespace game {

class GamePrefabs {
public:
    struct AvatarData {
        /// 0 is the default avatar. Backgrounds share the identifiers: the background numbered
        /// n is the BG of the entry whose AvatarID is n.
        int AvatarID = 0;
        /// Sprite names of the avatar picture and its background picture.
        std::string icon;
        std::string BG;
    };

    struct SpaceshipData {
        int shipID = 0;
        /// Display name.
        std::string shipName;
        /// The ship model copied by the player ship, the rival and the hangar preview. Loading
        /// sets its name (the template's name); BindShipTemplates gives it its builder.
        engine::Prefab shipPrefab;
        PlayerSettings shipStats;
        /// Sprite name of the ship icon; nothing reads it yet.
        std::string shipIcon;
    };

    std::vector<AvatarData> AvatarInfo;
    std::vector<SpaceshipData> SpaceshipInfo;

    /// The asset's file name in assets/data.
    static constexpr const char* kAssetFileName = "registry.json";
    /// Upper bounds of the counts and sizes the file gives; the content has 8 avatars, 3 ships
    /// of 3 hearts and names of a dozen characters.
    struct Limits {
        static constexpr int avatars = 64;
        static constexpr int ships = 16;
        static constexpr int hearts = 10;
        /// Characters of a name, picture name or template name.
        static constexpr int textLength = 64;
    };

    /// Reads and checks the asset. nullopt, with the message in `error`, when the file cannot be
    /// read or any field is missing, of the wrong kind, out of range or unknown.
    static std::optional<GamePrefabs> Load(const std::filesystem::path& file, std::string& error);
    /// As Load, from JSON text; `fileName` only names the source in messages.
    static std::optional<GamePrefabs> Parse(std::string_view text, std::string_view fileName,
                                            std::string& error);
    /// Checks the invariants of a registry made in code (a test, a tool). True when it holds.
    bool Check(std::string_view fileName, std::string& error) const;

    /// Gives every ship's template its builder: `find` maps a template name to the template, or
    /// nullopt when there is none of that name (then the message names the ship's field).
    bool BindShipTemplates(
        const std::function<std::optional<engine::Prefab>(std::string_view)>& find,
        std::string_view fileName, std::string& error);

    // ---- Lookups.
    /// The picture of the first avatar with AvatarID 0; no log line.
    const std::string* GetdefaultAvataricon() const;
    /// The background of the first avatar with AvatarID 0; no log line.
    const std::string* GetdefaultAvatarBGicon() const;
    /// Logs "GetAvataricon<aType>", then the picture of the first avatar with that identifier.
    const std::string* GetAvataricon(int aType) const;
    /// Logs "GetAvataricon<aType>" too, then the background of the first avatar with that
    /// identifier.
    const std::string* GetAvatarBGicon(int aType) const;
    const std::string* GetSpaceShipName(int id) const;
    /// The ship's template; nullptr also when the template was never bound (logged).
    const engine::Prefab* GetSpaceShipPrefab(int id) const;
    const PlayerSettings* GetSpaceShipStats(int id) const;

private:
    const AvatarData* FindAvatar(int id, const char* operation) const;
    const SpaceshipData* FindShip(int id, const char* operation) const;
};

}  // namespace game
