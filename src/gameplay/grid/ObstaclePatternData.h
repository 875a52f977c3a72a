#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// One obstacle line: an entry per lane from left (lowest x) to right. An entry is a row offset
/// along z in units of the layer's obstacleWidth (0 = the cell's centre row, negative = nearer
/// the player), or Grid_ObstaclesPattern::EMPTY (999) for a lane left open.
struct ObstaclePatternData {
    std::vector<int32_t> mask;
};

}  // namespace game
