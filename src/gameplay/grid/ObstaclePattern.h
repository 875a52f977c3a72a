#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// A single obstacle line as a stand-alone asset, with the same meaning as ObstaclePatternData.
/// Nothing reads it: the library holds its lines as ObstaclePatternData records.
struct ObstaclePattern {
    std::vector<int32_t> mask;
};

}  // namespace game
