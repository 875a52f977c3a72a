/*
 * All builds a table of damage cases, and a case becomes files in two steps: CopyShipped fills a
 * folder with the shipped assets, then WriteDamaged replaces one of them. The order matters,
 * because CopyShipped does not copy over a file that is already there. Damage is worked out from
 * the shipped text, not from the copy, so one case does not build on another; a folder reused for
 * a case on a different file still holds the earlier damage. Edit changes the parsed document,
 * Repeat builds on it, and WithToken patches the written text for values the JSON library would
 * not write.
 */
#pragma once
// Damaged variants of each shipped data asset, for the tests that check the start-up refuses
// them: each case names the file it replaces in a copy of assets/data, how it damages the
// shipped text, and a piece of the message that must name the entry and the bound or kind.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/RivalContent.h"
#include "content/hud/TutorialData.h"
#include "content/world/WorldData.h"
#include "engine/store/AssetFolder.h"
#include "engine/store/FileHelpers.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Profanity.h"
#include "foundation/GamePrefabs.h"

namespace damaged {

using nlohmann::json;

// The file name is a plain pointer that the struct does not own; the cases below pass string
// literals, which live for the whole run.
struct Case {
    std::string name;
    const char* file;
    /// The damaged text, from the shipped one.
    std::function<std::string(const std::string& shipped)> make;
    /// Must appear in the problem reported for the file.
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Case. Without it a failing parameterized test would show the raw bytes of the struct instead
// of the case name.
inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

/// Copies every shipped data asset into `folder`, which must exist.
inline void CopyShipped(const std::filesystem::path& folder) {
    // copy_file throws when the target exists, so the folder must not already hold these files.
    // File names are kept because WriteDamaged finds its target by name.
    for (const auto& entry : std::filesystem::directory_iterator(engine::AssetFolder::DataDir()))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

/// Writes the case's damaged file over its copy in `folder`.
inline void WriteDamaged(const Case& c, const std::filesystem::path& folder) {
    const std::string shipped = engine::testing::ReadAll(engine::AssetFolder::DataDir() / c.file);
    // Binary mode keeps the byte count as made: the oversized text is only one byte over, and
    // converted line ends would change its size. The temporary stream is closed at the end of this
    // statement, so the file is complete on return.
    std::ofstream(folder / c.file, std::ios::binary | std::ios::trunc) << c.make(shipped);
}

// Parses the text, lets the callback change the document and writes it back with an indent of one
// space. The shipped text must be valid JSON, or parse throws. The callbacks use operator[], which
// adds a missing key instead of failing, so a path has to match the asset's spelling exactly to
// damage the intended value.
inline std::string Edit(const std::string& shipped, const std::function<void(json&)>& change) {
    json doc = json::parse(shipped);
    change(doc);
    return doc.dump(1);
}

/// `text` with a number at `pointer` replaced by the raw token (NaN, 1.7e308 cannot all be
/// written through the JSON library).
inline std::string WithToken(const std::string& shipped, const char* pointer, const char* token) {
    json doc = json::parse(shipped);
    // A string holds the place so that the library can write the document; a NaN stored as a
    // number would come out as null.
    doc[json::json_pointer(pointer)] = "@@TOKEN@@";
    std::string text = doc.dump(1);
    // The 11 characters are the nine of the marker and its two quotes, so the token lands bare:
    // "speed": "@@TOKEN@@" becomes "speed": NaN.
    text.replace(text.find("\"@@TOKEN@@\""), 11, token);
    return text;
}

inline std::string Truncated(const std::string& shipped) {
    return shipped.substr(0, shipped.size() / 2);
}

/// Valid JSON one byte over the size limit: the shipped text and trailing spaces.
inline std::string Oversized(const std::string& shipped) {
    // With a limit of 100 bytes and 60 shipped, 41 spaces make 101. The subtraction is unsigned,
    // so the shipped text must not be longer than the limit plus one.
    return shipped + std::string(engine::kMaxDataAssetBytes + 1 - shipped.size(), ' ');
}

// Replaces the list at the pointer by count copies of its first entry, so the result has exactly
// that length whatever the asset ships. The entries themselves stay as shipped, which leaves the
// length as the damage. An empty list makes at(0) throw.
inline std::string Repeat(const std::string& shipped, const char* pointer, size_t count) {
    return Edit(shipped, [&](json& d) {
        json& list = d[json::json_pointer(pointer)];
        // Copied by value, since the next line clears the list it comes from.
        const json first = list.at(0);
        list = json::array();
        for (size_t i = 0; i < count; ++i) list.push_back(first);
    });
}

/// The cases every asset shares: cut short, empty, of the wrong kind, over the size limit.
inline void AddCommon(std::vector<Case>& cases, const std::string& prefix, const char* file) {
    cases.push_back({prefix + "Truncated", file, Truncated, "not valid JSON"});
    cases.push_back({prefix + "Empty", file, [](const std::string&) { return std::string(); },
                     "not valid JSON"});
    // This text parses, so the refusal has to come from the check for an object at the top.
    cases.push_back({prefix + "WrongKind", file,
                     [](const std::string&) { return std::string("[1, 2, 3]"); },
                     "expected an object, found a list"});
    cases.push_back({prefix + "OverFileSizeLimit", file, Oversized,
                     "expected at most " + std::to_string(engine::kMaxDataAssetBytes) + " bytes"});
}

// Collects the cases file by file, the four shared ones first, then missing keys, unknown names,
// bad numbers and the asset's own bounds. Bounds that come from a Limits type or another constant
// are usually exceeded by one, and the same constant goes into the expected message, so changing
// it moves both. Bounds written out as numbers here, such as 600 or 40, have to be kept in step by
// hand.
inline std::vector<Case> All() {
    using game::GamePrefabs;
    using game::content::TutorialData;
    using game::content::WorldData;
    using L = WorldData::Limits;
    using R = GamePrefabs::Limits;
    const auto over = [](int bound) { return "expected at most " + std::to_string(bound); };
    std::vector<Case> c;

    // world.json
    AddCommon(c, "World", "world.json");
    c.push_back({"WorldMissingKey", "world.json",
                 [](const std::string& s) { return Edit(s, [](json& d) { d.erase("pools"); }); },
                 "pools: missing"});
    // The name is well-formed text, so it can only be refused by looking it up among the
    // templates.
    c.push_back({"WorldUnknownName", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["layers"]["ObstaclesRandom"]["objectList"][0] = "NoSuchTemplate";
                     });
                 },
                 "objectList[0]: no template is named \"NoSuchTemplate\""});
    c.push_back({"WorldNegative", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["pools"][0]["size"] = -5; });
                 },
                 "pools[0].size: expected at least 1, found -5"});
    // 1.7e308 still fits a double but is far above the float maximum of about 3.4e38, so it parses
    // and has to be caught by the range check.
    c.push_back({"WorldHuge", "world.json",
                 [](const std::string& s) {
                     return WithToken(s, "/templates/bullet/speed", "1.7e308");
                 },
                 "templates.bullet.speed: expected a number within the float range"});
    // NaN is not a JSON token, so the parser refuses the whole file and the message names no
    // field.
    c.push_back({"WorldNaN", "world.json",
                 [](const std::string& s) {
                     return WithToken(s, "/templates/bullet/speed", "NaN");
                 },
                 "not valid JSON"});
    // Far over the limit instead of one over, and the message must also quote the number found.
    c.push_back({"WorldPoolSize", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["pools"][0]["size"] = 20000000; });
                 },
                 "pools[0].size: " + over(L::poolSize) + ", found 20000000"});
    c.push_back({"WorldPools", "world.json",
                 [](const std::string& s) { return Repeat(s, "/pools", L::pools + 1); },
                 "pools: " + over(L::pools)});
    c.push_back({"WorldGrids", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["layers"]["Collectibles"]["numberOfGrids"] = L::numberOfGrids + 1;
                     });
                 },
                 "layers.Collectibles.numberOfGrids: " + over(L::numberOfGrids)});
    c.push_back({"WorldObjectsPerGrid", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["layers"]["Collectibles"]["objectsPerGrid"] = L::objectsPerGrid + 1;
                     });
                 },
                 "layers.Collectibles.objectsPerGrid: " + over(L::objectsPerGrid)});
    // noOfOjects is spelled as the expected message spells it; another spelling would add a new
    // key and leave the count intact. Entry 1 is held to the same limit as objectsPerGrid.
    c.push_back({"WorldRandomObstacles", "world.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["layers"]["ObstaclesRandom"]["noOfOjects"][1] = L::objectsPerGrid + 1;
                     });
                 },
                 "layers.ObstaclesRandom.noOfOjects[1]: " + over(L::objectsPerGrid)});
    c.push_back({"WorldSpawnPoints", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/templates/chunks/0/spawnPoints",
                                   L::spawnPointsPerChunk + 1);
                 },
                 "templates.chunks[0].spawnPoints: " + over(L::spawnPointsPerChunk)});
    // The same check as above with a fixed count, which lets the message be compared down to the
    // unit and the number found. It relies on the limit staying below 20000.
    c.push_back({"WorldSpawnPoints20000", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/templates/chunks/0/spawnPoints", 20000);
                 },
                 "templates.chunks[0].spawnPoints: " + over(L::spawnPointsPerChunk) +
                     " spawn points, found 20000"});
    c.push_back({"WorldPatterns", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/layers/ObstaclesPattern/patterns", L::patterns + 1);
                 },
                 "layers.ObstaclesPattern.patterns: " + over(L::patterns)});
    // A pattern is itself a list, so repeating its first lane overfills pattern 0 without changing
    // the number of patterns.
    c.push_back({"WorldLanes", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/layers/ObstaclesPattern/patterns/0",
                                   L::lanesPerPattern + 1);
                 },
                 "layers.ObstaclesPattern.patterns[0]: " + over(L::lanesPerPattern)});
    c.push_back({"WorldObjectList", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/layers/Collectibles/objectList", L::names + 1);
                 },
                 "layers.Collectibles.objectList: " + over(L::names)});
    c.push_back({"WorldObstaclePrefabs", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/layers/ObstaclesChunk/obstaclePrefabs", L::names + 1);
                 },
                 "layers.ObstaclesChunk.obstaclePrefabs: " + over(L::names)});
    c.push_back({"WorldTemplates", "world.json",
                 [](const std::string& s) {
                     return Repeat(s, "/templates/segments", L::templates + 1);
                 },
                 "templates.segments: " + over(L::templates)});

    // registry.json
    AddCommon(c, "Registry", "registry.json");
    c.push_back({"RegistryMissingKey", "registry.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d.erase("SpaceshipInfo"); });
                 },
                 "SpaceshipInfo: missing"});
    c.push_back({"RegistryUnknownName", "registry.json",
                 [](const std::string& s) {
                     return Edit(s,
                                 [](json& d) { d["SpaceshipInfo"][0]["shipPrefab"] = "Ship_Nope"; });
                 },
                 "SpaceshipInfo[0].shipPrefab: no template named \"Ship_Nope\""});
    c.push_back({"RegistryNegative", "registry.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["SpaceshipInfo"][0]["shipStats"]["strafeSpeed"] = -1;
                     });
                 },
                 "SpaceshipInfo[0].shipStats.strafeSpeed: expected a number of at least 0"});
    // The expected message stops in mid-phrase, which is enough because it only has to appear
    // within the reported problem.
    c.push_back({"RegistryHuge", "registry.json",
                 [](const std::string& s) {
                     return WithToken(s, "/SpaceshipInfo/0/shipStats/forwardSpeed", "1.7e308");
                 },
                 "SpaceshipInfo[0].shipStats.forwardSpeed: expected a number within the float"});
    c.push_back({"RegistryNaN", "registry.json",
                 [](const std::string& s) {
                     return WithToken(s, "/SpaceshipInfo/0/shipStats/forwardSpeed", "NaN");
                 },
                 "not valid JSON"});
    c.push_back({"RegistryAvatars", "registry.json",
                 [](const std::string& s) { return Repeat(s, "/AvatarInfo", R::avatars + 1); },
                 "AvatarInfo: " + over(R::avatars)});
    c.push_back({"RegistryShips", "registry.json",
                 [](const std::string& s) { return Repeat(s, "/SpaceshipInfo", R::ships + 1); },
                 "SpaceshipInfo: " + over(R::ships)});
    // The message gives both ends of the range, so it is built here instead of with over.
    c.push_back({"RegistryHearts", "registry.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["SpaceshipInfo"][0]["shipStats"]["heartValue"] = R::hearts + 1;
                     });
                 },
                 "SpaceshipInfo[0].shipStats.heartValue: expected a whole number from 1 to " +
                     std::to_string(R::hearts)});
    c.push_back({"RegistryTextLength", "registry.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["SpaceshipInfo"][0]["shipName"] =
                             std::string(static_cast<size_t>(R::textLength) + 1, 'x');
                     });
                 },
                 "SpaceshipInfo[0].shipName: " + over(R::textLength) + " characters"});

    // tutorial.json
    AddCommon(c, "Tutorial", "tutorial.json");
    // Damages a later step, so the index in the path is tested too: a message naming step 0 would
    // not match.
    c.push_back({"TutorialMissingKey", "tutorial.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["steps"][3].erase("displayTime"); });
                 },
                 "steps[3].displayTime: missing"});
    // Unlike in the world and registry cases, the unknown name is a key here, not a reference to a
    // template; the profanity and rival cases do the same.
    c.push_back({"TutorialUnknownName", "tutorial.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["steps"][0]["colour"] = "red"; });
                 },
                 "steps[0].colour: unknown field"});
    c.push_back({"TutorialNegative", "tutorial.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["steps"][2]["displayTime"] = -1; });
                 },
                 "steps[2].displayTime: expected a number from 0 to 600, found -1"});
    c.push_back({"TutorialHuge", "tutorial.json",
                 [](const std::string& s) {
                     return WithToken(s, "/steps/2/displayTime", "1.7e308");
                 },
                 "steps[2].displayTime: expected a number from 0 to 600"});
    c.push_back({"TutorialNaN", "tutorial.json",
                 [](const std::string& s) { return WithToken(s, "/steps/2/displayTime", "NaN"); },
                 "not valid JSON"});
    // The step count is exact, so the message names the number of entries expected and not an
    // upper bound.
    c.push_back({"TutorialSteps", "tutorial.json",
                 [](const std::string& s) {
                     return Repeat(s, "/steps", TutorialData::kStepCount + 1);
                 },
                 "steps: expected " + std::to_string(TutorialData::kStepCount) + " entries"});
    c.push_back({"TutorialMessageLength", "tutorial.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) {
                         d["steps"][1]["tutorialMessage"] =
                             std::string(TutorialData::kMaxTextLength + 1, 'x');
                     });
                 },
                 "steps[1].tutorialMessage: " +
                     over(static_cast<int>(TutorialData::kMaxTextLength)) + " characters"});

    // profanity.json
    AddCommon(c, "Profanity", "profanity.json");
    // Ignores the shipped text: an empty object parses and is of the right kind, so only the
    // absent list is left to report.
    c.push_back({"ProfanityMissingKey", "profanity.json",
                 [](const std::string&) { return std::string("{}"); }, "words: missing"});
    c.push_back({"ProfanityUnknownName", "profanity.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["list"] = json::array(); });
                 },
                 "list: unknown field"});
    // Needs at least five shipped words; on a shorter list operator[] would fill the gap with
    // nulls, and an earlier entry could be reported first.
    c.push_back({"ProfanityNegative", "profanity.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["words"][4] = -1; });
                 },
                 "words[4]: expected a word in lower-case letters a-z, found a number"});
    // Words must be text, so the size of the number does not matter and the message is the same as
    // for -1.
    c.push_back({"ProfanityHuge", "profanity.json",
                 [](const std::string& s) { return WithToken(s, "/words/0", "1.7e308"); },
                 "words[0]: expected a word in lower-case letters a-z, found a number"});
    c.push_back({"ProfanityNaN", "profanity.json",
                 [](const std::string& s) { return WithToken(s, "/words/0", "NaN"); },
                 "not valid JSON"});
    c.push_back({"ProfanityEmptyList", "profanity.json",
                 [](const std::string&) { return std::string("{\"words\": []}"); },
                 "words: expected at least one word"});
    c.push_back({"ProfanityWords", "profanity.json",
                 [](const std::string& s) {
                     return Repeat(s, "/words", engine::ProfanityFilter::kMaxWords + 1);
                 },
                 "words: " + over(static_cast<int>(engine::ProfanityFilter::kMaxWords))});
    // 41 letters are one over the limit of 40; both numbers are written out, so a changed limit
    // means editing the two together.
    c.push_back({"ProfanityWordLength", "profanity.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["words"][0] = std::string(41, 'a'); });
                 },
                 "words[0]: expected at most 40 letters"});
    c.push_back({"ProfanityUpperCase", "profanity.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["words"][0] = "Darn"; });
                 },
                 "words[0]: expected lower-case letters a-z, found \"Darn\""});

    // rival.json
    AddCommon(c, "Rival", "rival.json");
    c.push_back({"RivalMissingKey", "rival.json",
                 [](const std::string& s) { return Edit(s, [](json& d) { d.erase("graph"); }); },
                 "graph: missing"});
    c.push_back({"RivalUnknownName", "rival.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["ship"]["speed"] = 1; });
                 },
                 "ship.speed: unknown field"});
    c.push_back({"RivalNegative", "rival.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["ship"]["minMaxDistance"] = -1; });
                 },
                 "ship.minMaxDistance: expected 0 or more"});
    c.push_back({"RivalHuge", "rival.json",
                 [](const std::string& s) { return WithToken(s, "/ship/strafeSpeed", "1.7e308"); },
                 "ship.strafeSpeed: expected a number within +-1e6"});
    // 1e39 is an ordinary double but above the float maximum. The message must quote it as 1e+39,
    // which a value already narrowed to float could not give.
    c.push_back({"RivalPositionBeyondFloat", "rival.json",
                 [](const std::string& s) { return WithToken(s, "/ship/position/0", "1e39"); },
                 "ship.position[0]: expected a number within +-1e6, found 1e+39"});
    // Text that looks like a number is not converted; the quotes alone make it the wrong kind.
    c.push_back({"RivalPositionText", "rival.json",
                 [](const std::string& s) {
                     return Edit(s, [](json& d) { d["ship"]["position"][2] = "150"; });
                 },
                 "ship.position[2]: expected a number, found a string"});
    c.push_back({"RivalNaN", "rival.json",
                 [](const std::string& s) { return WithToken(s, "/ship/strafeSpeed", "NaN"); },
                 "not valid JSON"});
    return c;
}

}  // namespace damaged
