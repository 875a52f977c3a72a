/*
 * Fills each new or recycled cell with pick-ups right after the base class has provided it; the
 * base call must come first, because Fill works on the cell it leaves in newArea or gridToMove.
 */
#include "gameplay/grid/Grid_Collectibles.h"

namespace game {

void Grid_Collectibles::CreateObjectPools() {
    MakeContainers("[Collectibles]");
    BaseGridManager::CreateObjectPools();
}

void Grid_Collectibles::MoveLastGridToRespawn(float gridXCoord, float gridYCoord,
                                              float gridZCoord) {
    BaseGridManager::MoveLastGridToRespawn(gridXCoord, gridYCoord, gridZCoord);
    if (gridToMove) Fill(*gridToMove);
}

void Grid_Collectibles::SpawnNewGridAtEnd() {
    BaseGridManager::SpawnNewGridAtEnd();
    if (newArea) Fill(*newArea);
}

void Grid_Collectibles::Fill(GridCell& cell) {
    SpawnObject(objectList, {}, cell, cell.collectibles, 0.f, SpawnPositionMode::Random);
}

}  // namespace game
