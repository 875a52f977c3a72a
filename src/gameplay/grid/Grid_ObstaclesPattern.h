#pragma once
// The obstacle-line layer: each cell gets one line from the pattern library, chosen at random,
// of one template chosen at random. Lanes are obstacleWidth apart and centred on the cell's x;
// each mask entry pushes its lane's obstacle along z by whole multiples of obstacleWidth, and
// EMPTY leaves the lane open. Example: width 4, centre (0, 0, 100), mask (0, EMPTY, 2) places
// obstacles at (-4, y, 100) and (4, y, 108).

#include <cstdint>
#include <memory>
#include <span>

#include "gameplay/grid/BaseGridManager.h"
#include "gameplay/grid/ObstaclePatternLibrary.h"

namespace game {

class Grid_ObstaclesPattern : public BaseGridManager {
public:
    /// Mask value of a lane left empty.
    static constexpr int32_t EMPTY = 999;

    /// Distance between lanes, and the unit of a mask's row offsets.
    float obstacleWidth = 0.f;
    /// The lines to choose from; without a library, or with an empty one, cells stay empty.
    std::shared_ptr<const ObstaclePatternLibrary> patternLibrary;

    void CreateObjectPools() override;
    void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) override;
    void SpawnNewGridAtEnd() override;

    /// Empties the cell's obstacles into the pools and places one random line.
    void SpawnPattern(GridCell& grid);
    /// Places the line `mask` in the cell with one template for the whole line.
    void SpawnFromMask(GridCell& grid, std::span<const int32_t> mask);
};

}  // namespace game
