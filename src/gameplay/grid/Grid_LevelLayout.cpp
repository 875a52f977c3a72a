/*
 * Puts level segments into each cell once the base class has created or moved it, then switches
 * the obstacles inside them back on. Fill does both for new and recycled cells alike, and
 * GetNextObjectPrefab decides which template comes next.
 */
#include "gameplay/grid/Grid_LevelLayout.h"

#include "gameplay/Obstacle.h"

namespace game {

namespace {

/// Depth first through the hierarchy, inactive objects included.
void ActivateObstacles(engine::Transform& node) {
    if (node.gameObject().GetComponent<Obstacle>()) node.gameObject().SetActive(true);
    for (engine::Transform* child : node.children()) ActivateObstacles(*child);
}

}  // namespace

void Grid_LevelLayout::CreateObjectPools() {
    MakeContainers("[Level Layout]");
    BaseGridManager::CreateObjectPools();
}

void Grid_LevelLayout::MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) {
    BaseGridManager::MoveLastGridToRespawn(gridXCoord, gridYCoord, gridZCoord);
    if (gridToMove) Fill(*gridToMove);
}

void Grid_LevelLayout::SpawnNewGridAtEnd() {
    BaseGridManager::SpawnNewGridAtEnd();
    if (newArea) Fill(*newArea);
}

const engine::Prefab* Grid_LevelLayout::GetNextObjectPrefab(
    std::span<const engine::Prefab> objectPrefabs) {
    const auto n = static_cast<int32_t>(objectPrefabs.size());
    // With three templates and the counter at 0, the calls return entries 0, 1 and 2; the counter
    // then rests at 3 and later calls go to the base class.
    if (currentObjectIndex >= 0 && currentObjectIndex < n) {
        return &objectPrefabs[static_cast<size_t>(currentObjectIndex++)];
    }
    return BaseGridManager::GetNextObjectPrefab(objectPrefabs);
}

void Grid_LevelLayout::EnableObstaclesInSegments(
    const ObjectList& segments) {
    for (const auto& segment : segments)
        if (engine::GameObject* go = segment.get()) ActivateObstacles(go->transform());
}

void Grid_LevelLayout::Fill(GridCell& cell) {
    SpawnObject(objectList, {}, cell, cell.levelSegments, 0.f, SpawnPositionMode::Center);
    // Has to follow SpawnObject, which is given this list to hold the segments it places.
    EnableObstaclesInSegments(cell.levelSegments);
}

}  // namespace game
