#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/PoolManager.h"
#include "gameplay/grid/Grid_Collectibles.h"
#include "gameplay/grid/Grid_LevelLayout.h"
#include "gameplay/grid/Grid_ObstaclesChunkPosition.h"
#include "gameplay/grid/Grid_ObstaclesPattern.h"
#include "gameplay/grid/Grid_ObstaclesRandom.h"

namespace game::content {

/// What BuildWorld made in the scene. The two spawner objects start inactive: switching them on
/// starts the pick-ups and the obstacles (the tutorial's spawnCollectible and spawnObstacle).
struct World {
    engine::Ref<Grid_LevelLayout> levelLayout;
    engine::Ref<Grid_Collectibles> collectibles;
    engine::Ref<Grid_ObstaclesPattern> obstaclesPattern;
    engine::Ref<Grid_ObstaclesRandom> obstaclesRandom;
    engine::Ref<Grid_ObstaclesChunkPosition> obstaclesChunk;
    /// The pick-up layer's own object.
    engine::Ref<engine::GameObject> spawnCollectible;
    /// The parent of the three obstacle layers.
    engine::Ref<engine::GameObject> spawnObstacle;
    engine::Ref<PoolManager> poolManager;
};

}  // namespace game::content
