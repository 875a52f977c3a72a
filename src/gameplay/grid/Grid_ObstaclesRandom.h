#pragma once
// The random-obstacle layer: obstacles at random points of each cell, kept apart by the distance
// test (minMaxDistance). Their number grows with the distance travelled: noOfOjects.x per cell
// at the start of a run, one more per full difficultyIncreaseDistance, at most noOfOjects.y. The
// count is worked out once per recycled cell, before it moves.

#include <glm/vec2.hpp>

#include "gameplay/grid/BaseGridManager.h"

namespace game {

class Grid_ObstaclesRandom : public BaseGridManager {
public:
    /// x: obstacles per cell at the start of a run; y: the most obstacles per cell.
    glm::ivec2 noOfOjects{0, 0};
    /// World units of distance per extra obstacle per cell; must be positive.
    float difficultyIncreaseDistance = 10000.f;

    void CreateObjectPools() override;
    void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) override;
    void SpawnNewGridAtEnd() override;

    /// objectsPerGrid = noOfOjects.x + floor(distance / difficultyIncreaseDistance), clamped:
    /// below noOfOjects.x to it, otherwise above noOfOjects.y to that.
    void UpdateDifficulty();

private:
    void Fill(GridCell& cell);
};

}  // namespace game
