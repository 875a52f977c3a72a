#pragma once

#include "gameplay/PoolTag.h"

namespace game {

/// One weighted entry of StartupObjectSpawn: a kind and its weight in the random choice.
class ObjectSpawnModel {
public:
    ObjectSpawnModel(game::PoolTag tag, float weight) : poolTag_(tag), spawnWeight_(weight) {}

    game::PoolTag PoolTag() const { return poolTag_; }
    void SetPoolTag(game::PoolTag tag) { poolTag_ = tag; }
    float SpawnWeight() const { return spawnWeight_; }
    void SetSpawnWeight(float weight) { spawnWeight_ = weight; }

private:
    game::PoolTag poolTag_;
    float spawnWeight_;
};

}  // namespace game
