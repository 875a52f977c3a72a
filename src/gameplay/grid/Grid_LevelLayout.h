#pragma once
// The level layout layer: one level segment (walls, floor) per cell at the cell's centre. The
// first segments placed in a run follow the template list's order, every later one is chosen at
// random. Obstacles built into a segment are switched back on each time it is placed, so ones
// shot on an earlier pass are there again.
//
// Put it first in the scene: it must wake first and be BaseGridManager::Instance.

#include <vector>

#include "gameplay/grid/BaseGridManager.h"

namespace game {

class Grid_LevelLayout : public BaseGridManager {
public:
    void CreateObjectPools() override;
    void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) override;
    void SpawnNewGridAtEnd() override;
    /// Entry currentObjectIndex while it lies within the list (and counts on), else random. The
    /// counter is never reset during the run.
    const engine::Prefab* GetNextObjectPrefab(
        std::span<const engine::Prefab> objectPrefabs) override;

    /// Activates the object of every Obstacle anywhere in each live segment, inactive included.
    void EnableObstaclesInSegments(const ObjectList& segments);

private:
    void Fill(GridCell& cell);
};

}  // namespace game
