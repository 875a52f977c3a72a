/*
 * Stores a cell's number and box, and finds which cell of a row holds a point, going by z alone.
 */
#include "gameplay/grid/GridCell.h"

namespace game {

GridCell::GridCell(int id, const glm::vec3& centerPosition, const glm::vec3& size)
    : id(id), centerPosition(centerPosition), size(size) {}

bool GridCell::IsPlayerInside(const glm::vec3& position) const {
    const float half = size.z / 2.f;
    return position.z >= centerPosition.z - half && position.z <= centerPosition.z + half;
}

int GridCell::FindCellId(const std::vector<std::unique_ptr<GridCell>>& row,
                         const glm::vec3& position) {
    for (const auto& cell : row)
        if (cell->IsPlayerInside(position)) return cell->id;
    // Also the answer for an empty row and for a point in the gap between two spaced cells.
    return -1;
}

}  // namespace game
