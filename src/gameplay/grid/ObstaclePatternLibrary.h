#pragma once

#include <vector>

#include "gameplay/grid/ObstaclePatternData.h"

namespace game {

/// The data asset of obstacle lines that a pattern layer chooses from (assets/data, loaded by
/// the world content).
struct ObstaclePatternLibrary {
    std::vector<ObstaclePatternData> patterns;
};

}  // namespace game
