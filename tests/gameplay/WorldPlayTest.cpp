// The whole corridor of the shipped data played headless: the world as BuildWorld makes it, and
// minutes of simulated time with the stand-in ship holding its place at the origin.

#include "content/world/BuildWorld.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/RunSeed.h"
#include "content/world/StandInShip.h"
#include "content/world/WorldData.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/physics/Collider.h"
#include "gameplay/Obstacle.h"
#include "gameplay/WorldTestSupport.h"

namespace game::content {
namespace {

constexpr float kShipSpeed = 400.f;
constexpr int32_t kRunSeed = 7;

struct CorridorRun {
    engine::testing::Harness h;
    World world;
    StandInShip* ship = nullptr;

    CorridorRun() {
        testsupport::ResetRunClock(1.f);
        std::string error;
        auto data = WorldData::Load(error);
        EXPECT_TRUE(data) << error;
        if (!data) return;
        // The layers' seeds of one run, as the gameplay scene gives them.
        RunSeed::Apply(*data, kRunSeed);
        h.BuildScene([&] {
            world = BuildWorld(*data);
            ship = &StandInShip::Create(glm::vec3(0.f), kShipSpeed);
            ship->fireInterval = 0.25f;
        });
        h.Step(1);
        // The run starts with the tutorial done: both spawners on.
        world.spawnCollectible->SetActive(true);
        world.spawnObstacle->SetActive(true);
    }

    std::vector<BaseGridManager*> Layers() const {
        return {world.levelLayout.get(), world.collectibles.get(), world.obstaclesPattern.get(),
                world.obstaclesRandom.get(), world.obstaclesChunk.get()};
    }
};

size_t Lines(const engine::log::CaptureSink& log, const std::string& text) {
    size_t n = 0;
    for (const auto& e : log.Entries()) n += e.message.find(text) != std::string::npos;
    return n;
}

TEST(BuildWorldTest, TheLevelLayoutWakesFirstAndTheSpawnersWaitSwitchedOff) {
    testsupport::ResetRunClock(1.f);
    engine::testing::Harness h;
    std::string error;
    const auto data = WorldData::Load(error);
    ASSERT_TRUE(data) << error;
    World world;
    h.BuildScene([&] {
        StandInShip::Create(glm::vec3(0.f), kShipSpeed);
        world = BuildWorld(*data);
    });
    h.Step(1);
    EXPECT_EQ(BaseGridManager::Instance.get(), world.levelLayout.get());
    EXPECT_FALSE(world.spawnCollectible->activeSelf());
    EXPECT_FALSE(world.spawnObstacle->activeSelf());
    EXPECT_EQ(world.collectibles->gameObject().transform().parent(), nullptr);
    EXPECT_EQ(world.obstaclesRandom->transform().parent(), &world.spawnObstacle->transform());
    EXPECT_EQ(world.levelLayout->gridAreas.size(), 10u);
    EXPECT_TRUE(world.collectibles->gridAreas.empty());  // not started while switched off
    EXPECT_EQ(world.levelLayout->activeObjectsContainer->parent(), &world.levelLayout->transform());
    EXPECT_EQ(world.levelLayout->activeObjectsContainer->name(),
              "[Level Layout] : [Active Objects]");
    EXPECT_EQ(world.poolManager.get(), PoolManager::Instance.get());
    EXPECT_EQ(world.poolManager->poolDictionary.at(PoolTag::Bullets).size(), 30u);
    // The ship at z = 0 stands on the boundary of the level layout's cells 1 and 2.
    EXPECT_EQ(world.levelLayout->currentGridAreaId, 1);
}

TEST(BuildWorldTest, EverySettingALayerGivesReachesItsStreamer) {
    testsupport::ResetRunClock(1.f);
    engine::testing::Harness h;
    std::ifstream in(WorldData::DefaultFolder() / WorldData::kFileName);
    nlohmann::json doc = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Every setting away from both its default and the shipped value.
    nlohmann::json& layer = doc["layers"]["Collectibles"];
    layer["numberOfGrids"] = 12;
    layer["gridAreaSize"] = {1700, 90, 450};
    layer["gridSpacing"] = 5;
    layer["startOffset"] = {10, 20, 900};
    layer["followPlayerPosition"] = true;
    layer["triggerRespawn"] = 4;
    layer["gridsToRespawn"] = 3;
    layer["objectsPerGrid"] = 3;
    layer["objectYOffset"] = 7;
    layer["useSeed"] = false;
    layer["randomSeed"] = 99;
    layer["allowYSpawn"] = true;
    layer["randomizeSpawnTransform"] = true;
    layer["randomScaleRange"] = {0.5, 1.5};
    layer["randomRotationRange"] = {-10, 10};
    layer["noiseScale"] = 0.02;
    layer["noiseThreshold"] = 0.3;
    layer["minMaxDistance"] = {10, 500};
    std::string error;
    const auto data = WorldData::Parse(doc.dump(), "world.json", error);
    ASSERT_TRUE(data) << error;
    World world;
    h.BuildScene([&] { world = BuildWorld(*data); });
    const Grid_Collectibles& built = *world.collectibles;
    EXPECT_EQ(built.numberOfGrids, 12);
    EXPECT_EQ(built.gridAreaSize, glm::vec3(1700, 90, 450));
    EXPECT_EQ(built.gridSpacing, 5.f);
    EXPECT_EQ(built.startOffset, glm::vec3(10, 20, 900));
    EXPECT_TRUE(built.followPlayerPosition);
    EXPECT_EQ(built.triggerRespawn, 4);
    EXPECT_EQ(built.gridsToRespawn, 3);
    EXPECT_EQ(built.objectsPerGrid, 3);
    EXPECT_EQ(built.objectYOffset, 7.f);
    EXPECT_FALSE(built.useSeed);
    EXPECT_EQ(built.randomSeed, 99);
    EXPECT_TRUE(built.allowYSpawn);
    EXPECT_TRUE(built.randomizeSpawnTransform);
    EXPECT_EQ(built.randomScaleRange, glm::vec2(0.5f, 1.5f));
    EXPECT_EQ(built.randomRotationRange, glm::vec2(-10, 10));
    EXPECT_EQ(built.noiseScale, 0.02f);
    EXPECT_EQ(built.noiseThreshold, 0.3f);
    EXPECT_EQ(built.minMaxDistance, glm::vec2(10, 500));
    ASSERT_EQ(built.objectList.size(), data->collectibles.objectList.size());
    EXPECT_EQ(built.objectList.front().name, data->collectibles.objectList.front());
}

TEST(WorldPlayTest, ThreeMinutesOfCorridorStreamWithoutLosingOrMakingObjects) {
    CorridorRun run;
    ASSERT_TRUE(run.ship);
    run.h.RunFor(180.0);
    const double steps = engine::Time::fixedTime / engine::Time::fixedDeltaTime;

    // The distance: the ship's speed on every engine step since the layer started.
    EXPECT_NEAR(run.world.levelLayout->distanceTravelled, kShipSpeed * 0.02 * steps, 2 * 8.0);
    EXPECT_GT(run.world.levelLayout->distanceTravelled, 70000.0);

    for (BaseGridManager* layer : run.Layers()) {
        SCOPED_TRACE(layer->name());
        ASSERT_EQ(layer->gridAreas.size(), 10u);
        // A number for every cell recycled: at least one per cell length of the 70000 units.
        EXPECT_GT(layer->nextGridId, static_cast<int>(70000.f / layer->gridAreaSize.z));
        // The row is unbroken and still ahead of (or around) the ship.
        for (size_t i = 1; i < layer->gridAreas.size(); ++i) {
            EXPECT_EQ(layer->gridAreas[i]->id, layer->gridAreas[i - 1]->id + 1);
            EXPECT_FLOAT_EQ(
                layer->gridAreas[i]->centerPosition.z - layer->gridAreas[i - 1]->centerPosition.z,
                layer->gridAreaSize.z);
        }
        const GridCell& last = *layer->gridAreas.back();
        EXPECT_GT(last.centerPosition.z, 1000.f);
        // Every placed object stands inside the row and inside the corridor's walls.
        const float nearEdge = layer->gridAreas.front()->centerPosition.z - layer->gridAreaSize.z;
        const float farEdge = last.centerPosition.z + layer->gridAreaSize.z;
        for (engine::Transform* placed : layer->activeObjectsContainer->children()) {
            const glm::vec3 p = placed->position();
            EXPECT_GE(p.z, nearEdge) << placed->gameObject().name();
            EXPECT_LE(p.z, farEdge) << placed->gameObject().name();
            EXPECT_LE(std::fabs(p.x), 1150.f) << placed->gameObject().name();
        }
    }
    // The ship has always stood on the level layout.
    EXPECT_NE(run.world.levelLayout->currentGridAreaId, -1);
    EXPECT_FALSE(run.h.log().Contains("Player not there"));

    // Difficulty: one more random obstacle per difficultyIncreaseDistance units, at most
    // noOfOjects.y.
    const Grid_ObstaclesRandom& random = *run.world.obstaclesRandom;
    const int ramp = static_cast<int>(std::floor(
        static_cast<float>(random.distanceTravelled) / random.difficultyIncreaseDistance));
    EXPECT_EQ(random.objectsPerGrid,
              std::min(random.noOfOjects.y, random.noOfOjects.x + ramp));

    // Objects are reused: nothing is destroyed, and no pool holds more copies of its template
    // than the row can hold at once (without reuse, three minutes would have made thousands).
    EXPECT_FALSE(run.h.log().Contains("No object found to pool"));
    const std::vector<std::pair<BaseGridManager*, int>> mostPerCell = {
        {run.world.levelLayout.get(), 1},
        {run.world.collectibles.get(), 2},
        {run.world.obstaclesPattern.get(), 5},
        {run.world.obstaclesRandom.get(), 4},
        {run.world.obstaclesChunk.get(), 3}};  // a chunk, or an obstacle at each spawn point
    for (const auto& [layer, most] : mostPerCell) {
        std::map<std::string, int> copies;
        for (engine::Transform* t : layer->activeObjectsContainer->children())
            ++copies[t->gameObject().name()];
        for (engine::Transform* t : layer->poolContainer->children())
            ++copies[t->gameObject().name()];
        for (const auto& [name, count] : copies)
            EXPECT_LE(count, most * layer->numberOfGrids) << layer->name() << " " << name;
    }
    EXPECT_EQ(run.h.log().Count(engine::log::Level::Warning), 0u);
    EXPECT_EQ(run.h.log().Count(engine::log::Level::Error), 0u);

    // The ship met the corridor's contents, never its walls.
    for (const char* tag : {"C_Heart", "C_Kavach", "C_Bullet", "C_Jala", "C_Star"})
        EXPECT_GT(run.ship->ContactCount(tag), 0) << tag;
    EXPECT_GT(run.ship->ContactCount("Obstacle"), 0);
    EXPECT_GT(run.ship->ContactCount("NearMiss"), 0);
    EXPECT_EQ(run.ship->ContactCount("Walls"), 0);

    // Its bullets shot obstacles, and no obstacle was left invisible or untouchable: each is
    // whole or in the middle of its explosion.
    EXPECT_GT(Lines(run.h.log(), "Metriod triggered with Bullet, Destroyed"), 10u);
    for (Obstacle* o : engine::FindObjectsOfType<Obstacle>()) {
        const bool whole = o->obj_Model_Collider->enabled() &&
                           o->obj_Model_NearMissColliders->activeSelf() && !o->nearMissTriggered;
        const bool exploding =
            o->nearMissTriggered && o->vfx_Explosion && o->vfx_Explosion->IsAlive(false);
        EXPECT_TRUE(whole || exploding) << o->name();
    }
}

TEST(WorldPlayTest, AfterDeathTheCorridorStandsStillWhileTheDistanceCounts) {
    CorridorRun run;
    ASSERT_TRUE(run.ship);
    run.h.RunFor(20.0);
    GameTime::deltaTime = 0.f;
    run.h.Step(1);
    const double distance = run.world.levelLayout->distanceTravelled;
    std::vector<float> centres;
    for (BaseGridManager* layer : run.Layers())
        for (const auto& cell : layer->gridAreas) centres.push_back(cell->centerPosition.z);
    const int nextId = run.world.levelLayout->nextGridId;

    run.h.RunFor(5.0);

    std::vector<float> after;
    for (BaseGridManager* layer : run.Layers())
        for (const auto& cell : layer->gridAreas) after.push_back(cell->centerPosition.z);
    EXPECT_EQ(after, centres);
    EXPECT_EQ(run.world.levelLayout->nextGridId, nextId);
    EXPECT_NEAR(run.world.levelLayout->distanceTravelled - distance, kShipSpeed * 5.0, 8.0 * 2);
}

}  // namespace
}  // namespace game::content
