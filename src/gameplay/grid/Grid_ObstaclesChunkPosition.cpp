/*
 * Gives each new or recycled cell its chunk and obstacles after the base call has set newArea or
 * gridToMove.
 */
#include "gameplay/grid/Grid_ObstaclesChunkPosition.h"

namespace game {

void Grid_ObstaclesChunkPosition::CreateObjectPools() {
    MakeContainers("[Obstacles Chunk]");
    BaseGridManager::CreateObjectPools();
}

void Grid_ObstaclesChunkPosition::MoveLastGridToRespawn(float gridXCoord, float gridYCoord,
                                                        float gridZCoord) {
    BaseGridManager::MoveLastGridToRespawn(gridXCoord, gridYCoord, gridZCoord);
    if (gridToMove) Fill(*gridToMove);
}

void Grid_ObstaclesChunkPosition::SpawnNewGridAtEnd() {
    BaseGridManager::SpawnNewGridAtEnd();
    if (newArea) Fill(*newArea);
}

void Grid_ObstaclesChunkPosition::Fill(GridCell& cell) {
    // objectList supplies the chunks and obstaclePrefabs what stands on their spawn points;
    // cell.obstacles is the list handed over for the placed objects.
    SpawnObject(objectList, obstaclePrefabs, cell, cell.obstacles, 0.f,
                SpawnPositionMode::Predefined);
}

}  // namespace game
