#pragma once
// One box-shaped cell of a streamer's row, and the objects placed in it. Cells are owned by
// their streamer; recycling gives a cell a new number and centre but keeps its lists, which the
// layer then empties into its pools and refills.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The objects a cell holds. Pooled, like the cell: a row that grows (the tutorial adds cells as
/// it goes) and lists that grow as cells fill take blocks that earlier ones gave back.
using ObjectList = engine::pool::PooledVector<engine::Ref<engine::GameObject>>;

class GridCell : public engine::pool::Pooled {
public:
    GridCell(int id, const glm::vec3& centerPosition, const glm::vec3& size);

    /// Handed out from 0 upwards, one per cell made and one per recycling; never given twice.
    int id;
    /// World position of the centre; its z falls as the world moves.
    glm::vec3 centerPosition;
    /// Full extents (x width, y height, z length); never changed after the cell is made.
    glm::vec3 size;
    ObjectList levelSegments;
    /// Obstacles and obstacle chunks; also the list the random-position distance test reads.
    ObjectList obstacles;
    ObjectList collectibles;
    /// A floor plate; only the older streamer gives a cell one.
    engine::Ref<engine::GameObject> groundPlane;

    /// True when position.z lies within the cell's length, ends included; x and y are ignored.
    bool IsPlayerInside(const glm::vec3& position) const;

    /// The number of the first cell of `row` (rearmost first) that holds `position`, or -1. A
    /// point on the boundary of two cells is thus in the rearmost of the two.
    static int FindCellId(const std::vector<std::unique_ptr<GridCell>>& row,
                          const glm::vec3& position);
};

}  // namespace game
