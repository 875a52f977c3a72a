#pragma once

namespace game {

/// How SpawnObject places a cell's objects: at random points that pass the noise and distance
/// tests, at the cell's centre, or as a chunk at the centre with obstacles at its spawn points.
enum class SpawnPositionMode {
    Random = 0,
    Center = 1,
    Predefined = 2,
};

}  // namespace game
