/*
 * Turns checked world data into live scene objects and hands back references to them. The
 * templates are made first, because each layer and pool finds its prefabs in them by name.
 * MakeLayer gives a layer its object, its shared settings and its prepared memory, and the fields
 * peculiar to one layer are set after that. The pick-up layer and the obstacle parent are switched
 * off here and stay off until the caller activates them through the returned World.
 */
#include "content/world/BuildWorld.h"

#include <memory>

#include "content/world/WorldTemplates.h"

namespace game::content {

namespace {

void Configure(BaseGridManager& layer, const WorldData::Layer& data,
               const WorldTemplates& templates) {
    // Assigning through the base copies the shared settings alone. The object list is not part of
    // them: the data holds names, which the next line resolves into prefabs. Settings, list and
    // container parent are in place by the time PrepareMemory runs.
    static_cast<GridLayerSettings&>(layer) = data;
    layer.objectList = templates.List(data.objectList);
    layer.poolContainerParent = &layer.transform();
    layer.PrepareMemory();
}

template <class Layer>
Layer& MakeLayer(const char* name, engine::Transform* parent, const WorldData::Layer& data,
                 const WorldTemplates& templates) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    auto& layer = object.AddComponent<Layer>();
    Configure(layer, data, templates);
    return layer;
}

}  // namespace

World BuildWorld(const WorldData& data) {
    const WorldTemplates templates(data.templates);
    World world;

    world.levelLayout =
        &MakeLayer<Grid_LevelLayout>("Grid_LevelLayout", nullptr, data.levelLayout, templates);

    auto& collectibles =
        MakeLayer<Grid_Collectibles>("Grid_Collectibles", nullptr, data.collectibles, templates);
    collectibles.gameObject().SetActive(false);
    world.collectibles = &collectibles;
    world.spawnCollectible = &collectibles.gameObject();

    engine::GameObject& spawner = engine::GameObject::Create("ObstacleSpawner");
    // Switched off before the three obstacle layers are made, so they are created under a parent
    // that is already inactive.
    spawner.SetActive(false);
    world.spawnObstacle = &spawner;
    auto& pattern = MakeLayer<Grid_ObstaclesPattern>("Grid_ObstaclesPattern", &spawner.transform(),
                                                     data.obstaclesPattern, templates);
    pattern.obstacleWidth = data.obstaclesPattern.obstacleWidth;
    auto library = std::make_shared<ObstaclePatternLibrary>();
    library->patterns = data.obstaclesPattern.patterns;
    pattern.patternLibrary = std::move(library);
    world.obstaclesPattern = &pattern;

    auto& random = MakeLayer<Grid_ObstaclesRandom>("Grid_ObstaclesRandom", &spawner.transform(),
                                                   data.obstaclesRandom, templates);
    random.noOfOjects = data.obstaclesRandom.noOfOjects;
    random.difficultyIncreaseDistance = data.obstaclesRandom.difficultyIncreaseDistance;
    world.obstaclesRandom = &random;

    auto& chunks = MakeLayer<Grid_ObstaclesChunkPosition>(
        "Grid_ObstaclesChunkPosition", &spawner.transform(), data.obstaclesChunk, templates);
    chunks.obstaclePrefabs = templates.List(data.obstaclesChunk.obstaclePrefabs);
    world.obstaclesChunk = &chunks;

    auto& pools = engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
    for (const WorldData::Pool& pool : data.pools) {
        PoolManager::Pool entry;
        entry.tag = pool.tag;
        // A name without a template leaves the entry's prefab at its default; Check refuses such
        // data beforehand.
        if (const engine::Prefab* prefab = templates.Find(pool.prefab)) entry.prefab = *prefab;
        entry.size = pool.size;
        pools.pools.push_back(std::move(entry));
    }
    world.poolManager = &pools;
    return world;
}

}  // namespace game::content
