#pragma once
// The obstacle-chunk layer: one chunk per cell (objectsPerGrid) at the cell's centre, and one
// obstacle at each of the chunk's spawn points (ObstacleSpawnPoints). The obstacles are placed
// objects of this layer like the chunk, not children of it.

#include <vector>

#include "gameplay/grid/BaseGridManager.h"

namespace game {

class Grid_ObstaclesChunkPosition : public BaseGridManager {
public:
    /// Obstacles placed at a chunk's spawn points; their pools are registered on first use.
    std::vector<engine::Prefab> obstaclePrefabs;

    void CreateObjectPools() override;
    void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) override;
    void SpawnNewGridAtEnd() override;

private:
    void Fill(GridCell& cell);
};

}  // namespace game
