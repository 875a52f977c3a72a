#pragma once
// Builds the run's world into the scene being built (or the active scene): the grid layers, in
// this order so that the level layout wakes first and is BaseGridManager::Instance,
//   "Grid_LevelLayout"                       active
//   "Grid_Collectibles"                      inactive (World::spawnCollectible)
//   "ObstacleSpawner"                        inactive (World::spawnObstacle), holding
//     "Grid_ObstaclesPattern", "Grid_ObstaclesRandom", "Grid_ObstaclesChunkPosition"
//   "PoolManager"                            with the pools of the data
// each layer keeping its containers under its own transform, so a switched-off layer hides its
// objects too. The layers find the player ship by the tag "Player" when they wake, so the ship
// may be made before or after, in the same build.
//
// `data` must have passed WorldData::Check (Load and Parse do that); it is copied into the
// templates, so it need not outlive the call.

#include "content/world/World.h"
#include "content/world/WorldData.h"

namespace game::content {

World BuildWorld(const WorldData& data);

}  // namespace game::content
