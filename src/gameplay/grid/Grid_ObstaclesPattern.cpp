/*
 * Lays one line of obstacles across each cell after the base class has created or moved it.
 * SpawnPattern empties the cell and draws a line from the library, and SpawnFromMask turns that
 * line's mask into positions and takes the objects from the pool.
 */
#include "gameplay/grid/Grid_ObstaclesPattern.h"

#include <algorithm>
#include <string>

#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace game {

void Grid_ObstaclesPattern::CreateObjectPools() {
    MakeContainers("[Obstacles]");
    BaseGridManager::CreateObjectPools();
}

void Grid_ObstaclesPattern::MoveLastGridToRespawn(float gridXCoord, float gridYCoord,
                                                  float gridZCoord) {
    BaseGridManager::MoveLastGridToRespawn(gridXCoord, gridYCoord, gridZCoord);
    if (gridToMove) SpawnPattern(*gridToMove);
}

void Grid_ObstaclesPattern::SpawnNewGridAtEnd() {
    BaseGridManager::SpawnNewGridAtEnd();
    if (newArea) SpawnPattern(*newArea);
}

void Grid_ObstaclesPattern::SpawnPattern(GridCell& grid) {
    // Comes before the library check, so a recycled cell does not keep its old line when there is
    // no pattern to place.
    ReturnAllToPool(grid.obstacles);
    if (!patternLibrary || patternLibrary->patterns.empty()) return;
    const auto& patterns = patternLibrary->patterns;
    const int index = engine::Random::Range(0, static_cast<int>(patterns.size()));
    SpawnFromMask(grid, patterns[static_cast<size_t>(index)].mask);
}

// Adds to whatever the cell already holds; SpawnPattern clears it beforehand. A mask without
// entries counts as placing nothing, just like one that is all EMPTY.
void Grid_ObstaclesPattern::SpawnFromMask(GridCell& grid, std::span<const int32_t> mask) {
    // One template for the whole line, drawn first as for any line.
    const engine::Prefab* prefab = GetNextObjectPrefab(objectList);
    const bool placesSomething =
        std::any_of(mask.begin(), mask.end(), [](int32_t m) { return m != EMPTY; });
    if (!placesSomething) {
        engine::log::Warning("'" + name() + "': an obstacle pattern of " +
                             std::to_string(mask.size()) + " lanes places nothing; cell " +
                             std::to_string(grid.id) + " stays empty");
        return;
    }
    if (!prefab) return;
    const float w = obstacleWidth;
    const float n = static_cast<float>(mask.size());
    // Half the span between the outer lanes, left of the centre: four lanes of width 5 around x 10
    // start at 10 - 7.5 = 2.5 and end at 17.5.
    const float left = grid.centerPosition.x + w * (n - 1.f) * -0.5f;
    for (size_t i = 0; i < mask.size(); ++i) {
        const int32_t m = mask[i];
        if (m == EMPTY) continue;
        const glm::vec3 at(left + w * static_cast<float>(i), objectYOffset,
                           w * static_cast<float>(m) + grid.centerPosition.z);
        if (engine::GameObject* go = SpawnFromPool(*prefab, at)) grid.obstacles.emplace_back(go);
    }
}

}  // namespace game
