/*
 * Fills cells with random obstacles, whose number follows the distance travelled.
 * CreateObjectPools sets the starting count before the base class runs, and each recycling step
 * updates it before Fill places the objects.
 */
#include "gameplay/grid/Grid_ObstaclesRandom.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"

namespace game {

void Grid_ObstaclesRandom::CreateObjectPools() {
    MakeContainers("[Obstacles]");
    objectsPerGrid = noOfOjects.x;
    BaseGridManager::CreateObjectPools();
}

void Grid_ObstaclesRandom::MoveLastGridToRespawn(float gridXCoord, float gridYCoord,
                                                 float gridZCoord) {
    UpdateDifficulty();
    BaseGridManager::MoveLastGridToRespawn(gridXCoord, gridYCoord, gridZCoord);
    if (gridToMove) Fill(*gridToMove);
}

void Grid_ObstaclesRandom::SpawnNewGridAtEnd() {
    BaseGridManager::SpawnNewGridAtEnd();
    if (newArea) Fill(*newArea);
}

void Grid_ObstaclesRandom::UpdateDifficulty() {
    // Zero, infinity and NaN are refused because the quotient below could not be turned into a
    // meaningful step count; the previous count stays in force.
    if (difficultyIncreaseDistance == 0.f || !std::isfinite(difficultyIncreaseDistance)) {
        engine::log::Warning("'" + name() + "': difficultyIncreaseDistance is " +
                             engine::DumpJson(nlohmann::json(difficultyIncreaseDistance)) +
                             " (must be a positive number); obstacles per cell stay at " +
                             std::to_string(objectsPerGrid));
        return;
    }
    // With noOfOjects (3, 8), an increase distance of 10000 and 25000 travelled, steps is 2.5, k
    // is 2 and the count becomes 5; from 50000 on it stays at 8.
    const float steps = static_cast<float>(distanceTravelled) / difficultyIncreaseDistance;
    const int64_t k = engine::Mathf::FloorToInt(steps);
    // Added in 64 bits, so a large k cannot overflow before the limits are applied.
    const int64_t count = static_cast<int64_t>(noOfOjects.x) + k;
    if (count < noOfOjects.x)
        objectsPerGrid = noOfOjects.x;
    else if (count > noOfOjects.y)
        objectsPerGrid = noOfOjects.y;
    else
        objectsPerGrid = static_cast<int32_t>(count);
}

void Grid_ObstaclesRandom::Fill(GridCell& cell) {
    SpawnObject(objectList, {}, cell, cell.obstacles, 0.f, SpawnPositionMode::Random);
}

}  // namespace game
