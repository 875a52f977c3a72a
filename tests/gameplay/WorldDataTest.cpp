// The world's data: the shipped asset loads and holds the starting values, and every kind of bad
// value is refused with a message that names the file and the field.

#include "content/world/WorldData.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace game::content {
namespace {

using nlohmann::json;

// Checks the loader of the world's data from both sides: what it accepts and what it refuses.
// ShippedText supplies the raw text of the shipped asset, and the tests that need altered data
// parse it, change a single value and pass the result back through Load or Parse. Both return an
// empty result on failure and put the reason in the error string, which the refusal tests compare
// in full. The expected values and messages are therefore tied to the content of the shipped
// asset, and an edit there can require one here.
std::string ShippedText() {
    std::ifstream in(WorldData::DefaultFolder() / WorldData::kFileName);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WorldDataTest, TheShippedWorldLoadsWithItsStartingValues) {
    std::string error;
    const auto data = WorldData::Load(error);
    // The lines below dereference data, so the test has to stop here if loading failed; the
    // loader's own message is printed with the failure.
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->levelLayout.gridAreaSize, glm::vec3(2400, 400, 500));
    EXPECT_EQ(data->levelLayout.startOffset.z, -1000.f);
    EXPECT_EQ(data->collectibles.objectsPerGrid, 2);
    EXPECT_EQ(data->collectibles.noiseScale, 0.01f);
    EXPECT_EQ(data->obstaclesPattern.obstacleWidth, 400.f);
    EXPECT_EQ(data->obstaclesRandom.noOfOjects, glm::ivec2(1, 3));
    EXPECT_EQ(data->obstaclesRandom.difficultyIncreaseDistance, 80000.f);
    // The settings of the row are the same for all five layers: 10 cells, with 2 recycled at a
    // trigger of 3. That keeps gridsToRespawn below triggerRespawn, as the loader demands.
    for (const WorldData::Layer* layer :
         {static_cast<const WorldData::Layer*>(&data->levelLayout), &data->collectibles,
          static_cast<const WorldData::Layer*>(&data->obstaclesPattern),
          static_cast<const WorldData::Layer*>(&data->obstaclesRandom),
          static_cast<const WorldData::Layer*>(&data->obstaclesChunk)}) {
        EXPECT_EQ(layer->numberOfGrids, 10);
        EXPECT_EQ(layer->triggerRespawn, 3);
        EXPECT_EQ(layer->gridsToRespawn, 2);
        EXPECT_EQ(layer->randomSeed, 12345);
    }
    // The walls' inner faces stand outside every layer's cells, so nothing is placed in a wall.
    EXPECT_GE(data->templates.walls.innerX, data->levelLayout.gridAreaSize.x / 2 - 50);
    // With the level layout 2400 wide, the check above asks for an innerX of at least 2400 / 2 -
    // 50 = 1150.
    EXPECT_GE(data->templates.walls.innerX, data->obstaclesPattern.gridAreaSize.x / 2 + 60);
}

TEST(WorldDataTest, AnotherFolderCanBeGivenAndAMissingFileIsNamed) {
    const auto folder = std::filesystem::temp_directory_path() / "orvan-world-data-test";
    // A run that stopped early can leave its world.json behind, and the first half of this test
    // needs a folder without one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_FALSE(WorldData::Load(folder, error));
    // The message holds the full path, which depends on the machine's temporary folder, so the
    // expected text is put together from the same path.
    EXPECT_NE(error.find((folder / "world.json").string() + ": cannot be read"), std::string::npos)
        << error;

    json doc = json::parse(ShippedText());
    // The shipped value is 2, so reading 5 back proves that the file came from the given folder
    // and not from the default one.
    doc["layers"]["Collectibles"]["objectsPerGrid"] = 5;
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before Load opens it.
    std::ofstream(folder / "world.json") << doc.dump();
    const auto data = WorldData::Load(folder, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->collectibles.objectsPerGrid, 5);
    std::filesystem::remove_all(folder);
}

// One deliberate fault in an otherwise valid asset, together with the message it must cause.
struct BadCase {
    // Becomes part of the test's name in gtest, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    /// A JSON pointer into the shipped asset, and the value it gets (null removes the field).
    const char* pointer;
    // Since null is the sign for removal, a case cannot express a field that is present but holds
    // null.
    json value;
    // The whole error text, including the file name in front and the offending value at the end.
    const char* message;
};

class WorldDataRefusalTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(WorldDataRefusalTest, TheMessageNamesTheFileAndTheField) {
    const BadCase& tc = GetParam();
    json doc = json::parse(ShippedText());
    const json::json_pointer at(tc.pointer);
    // Removal goes through the parent: for /layers/LevelLayout/objectList the key objectList is
    // erased from LevelLayout, whereas assigning null would leave the key in place. The assignment
    // in the other branch also creates keys that do not exist yet. MisspeltField relies on this:
    // triggerRespwn is added beside the correct triggerRespawn, so the unknown field is the only
    // fault.
    if (tc.value.is_null())
        doc[at.parent_pointer()].erase(at.back());
    else
        doc[at] = tc.value;
    std::string error;
    // Parse works on the text alone; "world.json" is just the name it puts at the start of its
    // messages, and no file is opened.
    EXPECT_FALSE(WorldData::Parse(doc.dump(), "world.json", error));
    // Compared for equality, not searched for a part, so a second complaint or a changed wording
    // fails as well.
    EXPECT_EQ(error, tc.message);
}

// Many cases sit right on a limit: 0 where at least 1 is needed, or a noise threshold of 1 where
// the range ends just below it. Others work only against a neighbouring shipped value: 11 is
// refused as a trigger because the row has 10 cells, and gridsToRespawn 3 because triggerRespawn
// is 3. The indices count on the asset's order too, so pools/0 has to be its Bullets pool.
// Emptying that pool list is refused as a missing Bullets pool, not as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Refused, WorldDataRefusalTest,
    ::testing::Values(
        BadCase{"EmptyTemplateList", "/layers/Collectibles/objectList", json::array(),
                "world.json: layers.Collectibles.objectList: expected at least one template name "
                "(a pick-up), found none"},
        BadCase{"MissingTemplateList", "/layers/LevelLayout/objectList", nullptr,
                "world.json: layers.LevelLayout.objectList: missing"},
        BadCase{"UnknownTemplate", "/layers/ObstaclesRandom/objectList/1", "Boulder",
                "world.json: layers.ObstaclesRandom.objectList[1]: no template is named "
                "\"Boulder\""},
        BadCase{"TemplateOfTheWrongKind", "/layers/Collectibles/objectList/0", "Asteroid",
                "world.json: layers.Collectibles.objectList[0]: \"Asteroid\" is an obstacle, "
                "expected a pick-up"},
        BadCase{"NoChunkObstacles", "/layers/ObstaclesChunk/obstaclePrefabs", json::array(),
                "world.json: layers.ObstaclesChunk.obstaclePrefabs: expected at least one "
                "template name (an obstacle), found none"},
        BadCase{"NoPatterns", "/layers/ObstaclesPattern/patterns", json::array(),
                "world.json: layers.ObstaclesPattern.patterns: expected at least one pattern, "
                "found none"},
        BadCase{"PatternOfEmptyLanes", "/layers/ObstaclesPattern/patterns/1",
                json::array({999, 999, 999}),
                "world.json: layers.ObstaclesPattern.patterns[1]: expected a lane with an "
                "obstacle (an entry other than 999), found 3 empty lanes"},
        BadCase{"PatternWithoutLanes", "/layers/ObstaclesPattern/patterns/0", json::array(),
                "world.json: layers.ObstaclesPattern.patterns[0]: expected a lane with an "
                "obstacle (an entry other than 999), found 0 empty lanes"},
        BadCase{"NoBulletPool", "/pools", json::array(),
                "world.json: pools: expected a pool with the tag \"Bullets\" (the ships fire "
                "from it)"},
        BadCase{"EmptyBulletPool", "/pools/0/size", 0,
                "world.json: pools[0].size: expected at least 1, found 0"},
        BadCase{"BulletPoolOfAnotherTemplate", "/pools/0/prefab", "Asteroid",
                "world.json: pools[0].prefab: \"Asteroid\" is an obstacle, expected the bullet"},
        BadCase{"UnknownPoolTag", "/pools/0/tag", "Rockets",
                "world.json: pools[0].tag: expected \"Bullets\" or \"DestructableMetriod\", found "
                "\"Rockets\""},
        BadCase{"TriggerBelowOne", "/layers/ObstaclesRandom/triggerRespawn", 0,
                "world.json: layers.ObstaclesRandom.triggerRespawn: expected at least 1, found 0"},
        BadCase{"TriggerBeyondTheRow", "/layers/LevelLayout/triggerRespawn", 11,
                "world.json: layers.LevelLayout.triggerRespawn: expected at most numberOfGrids "
                "(10), found 11"},
        BadCase{"RecyclingThePlayersCell", "/layers/Collectibles/gridsToRespawn", 3,
                "world.json: layers.Collectibles.gridsToRespawn: expected below triggerRespawn "
                "(3), found 3"},
        BadCase{"ZeroDifficultyDistance", "/layers/ObstaclesRandom/difficultyIncreaseDistance", 0,
                "world.json: layers.ObstaclesRandom.difficultyIncreaseDistance: expected a "
                "number greater than 0, found 0"},
        BadCase{"MostObstaclesBelowTheLeast", "/layers/ObstaclesRandom/noOfOjects",
                json::array({3, 2}),
                "world.json: layers.ObstaclesRandom.noOfOjects[1]: expected at least 3, found 2"},
        BadCase{"ZeroLaneWidth", "/layers/ObstaclesPattern/obstacleWidth", 0,
                "world.json: layers.ObstaclesPattern.obstacleWidth: expected a number greater "
                "than 0, found 0"},
        BadCase{"FlatCell", "/layers/LevelLayout/gridAreaSize", json::array({2400, 400, 0}),
                "world.json: layers.LevelLayout.gridAreaSize: expected every size above 0, found "
                "[2400, 400, 0]"},
        BadCase{"ThresholdNoNoiseReaches", "/layers/Collectibles/noiseThreshold", 1,
                "world.json: layers.Collectibles.noiseThreshold: expected a number from 0 up to "
                "(not including) 1, found 1"},
        BadCase{"TextForACount", "/layers/LevelLayout/numberOfGrids", "10",
                "world.json: layers.LevelLayout.numberOfGrids: expected a whole number, found a "
                "string"},
        BadCase{"FractionForACount", "/layers/Collectibles/objectsPerGrid", 2.5,
                "world.json: layers.Collectibles.objectsPerGrid: expected a whole number, found "
                "2.5"},
        BadCase{"ShortVector", "/layers/Collectibles/startOffset", json::array({0, 1000}),
                "world.json: layers.Collectibles.startOffset: expected a list of 3 numbers, "
                "found 2"},
        BadCase{"MisspeltField", "/layers/LevelLayout/triggerRespwn", 3,
                "world.json: layers.LevelLayout.triggerRespwn: unknown field"},
        BadCase{"FieldOfAnotherLayer", "/layers/Collectibles/obstacleWidth", 4,
                "world.json: layers.Collectibles.obstacleWidth: unknown field"},
        BadCase{"MissingLayer", "/layers/ObstaclesChunk", nullptr,
                "world.json: layers.ObstaclesChunk: missing"},
        BadCase{"SameNameTwice", "/templates/segments/1/name", "LevelSegment_A",
                "world.json: templates.segments[1].name: the template name \"LevelSegment_A\" is "
                "used twice"},
        BadCase{"UnknownPickUpTag", "/templates/pickups/0/tag", "C_Life",
                "world.json: templates.pickups[0].tag: expected one of \"C_Heart\", "
                "\"C_Kavach\", \"C_Bullet\", \"C_Jala\", \"C_Star\", found \"C_Life\""},
        BadCase{"ChunkWithoutSpawnPoints", "/templates/chunks/0/spawnPoints", json::array(),
                "world.json: templates.chunks[0].spawnPoints: expected at least one spawn point, "
                "found none"},
        BadCase{"UnknownShape", "/templates/obstacles/0/shape", "cone",
                "world.json: templates.obstacles[0].shape: expected \"sphere\" or \"box\", found "
                "\"cone\""},
        BadCase{"BoxWithoutSize", "/templates/obstacles/1/size", nullptr,
                "world.json: templates.obstacles[1].size: missing"},
        BadCase{"StillBullet", "/templates/bullet/speed", 0,
                "world.json: templates.bullet.speed: expected a number greater than 0, found 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text breaks off after a key, so parsing itself fails and there is no field to name. The
// message then consists of the file name and a fixed text, without the parser's position or
// details.
TEST(WorldDataTest, TextThatIsNotJsonIsNamed) {
    std::string error;
    EXPECT_FALSE(WorldData::Parse("{\"layers\": ", "world.json", error));
    EXPECT_EQ(error, "world.json: not valid JSON");
}

}  // namespace
}  // namespace game::content
