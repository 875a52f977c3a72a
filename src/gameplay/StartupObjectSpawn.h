#pragma once
// A timed spawner for a design in which the ship flies forward through a still world: every
// spawnInterval seconds (engine time, the first after 1 s) it takes a kind by weighted random
// choice and places a pooled object of that kind spawnDistance ahead of the player with up to
// spawnSpread of random offset on each axis, and hands it to the despawner. The streamed
// corridor does not use it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/ObjectSpawnModel.h"
#include "gameplay/PoolTag.h"

namespace game {

class DespawnManager;

class StartupObjectSpawn : public engine::Behaviour {
public:
    /// The player ship; set in the scene.
    engine::Ref<engine::Transform> player;
    /// Receives every object spawned; set in the scene.
    engine::Ref<DespawnManager> despawnManager;
    /// Distance ahead of the player, along its facing, of the spawn point.
    float spawnDistance = 250.f;
    /// Largest random offset on each axis.
    float spawnSpread = 50.f;
    /// Seconds between spawns, after the first one at 1 s.
    float spawnInterval = 1.5f;
    /// The weighted entries; replaced at start by one DestructableMetriod entry of weight 50.
    std::vector<ObjectSpawnModel> spawnables;
    /// Sum of the entries' weights, worked out at start.
    float totalWeight = 0.f;

    void Start() override;

    /// Places one pooled object ahead of the player and hands it to the despawner.
    void Spawn();
    /// A kind drawn by weight; "Spawnables list is empty." and DestructableMetriod when there is
    /// nothing to draw from.
    PoolTag GetWeightedRandomTag();
    /// The kind of the first entry whose running weight sum reaches `roll` (the first entry's
    /// kind when rounding leaves none). The entries must not be empty.
    static PoolTag TagForRoll(const std::vector<ObjectSpawnModel>& entries, float roll);
};

}  // namespace game
