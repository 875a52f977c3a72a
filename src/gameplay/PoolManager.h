#pragma once
// The scene's pools keyed by kind, each filled in full with inactive copies when the manager
// starts. A copy stays in its queue for its whole life: handing it out moves it from the front
// to the back, so a pool hands out its copies in rotation whether or not an earlier use of a
// copy has ended, and its size is how many can be in use before the oldest is taken back.
// Nothing is made or destroyed after start.
//
// Bullets come only from SpawnBullets (two per volley, one from each of the first two gun
// points); SpawnFromPool serves every other kind.

#include <cstdint>
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/PoolTag.h"
#include "gameplay/grid/ObjectQueue.h"

namespace game {

class PoolManager : public engine::Behaviour {
public:
    struct Pool {
        /// The kind this pool serves; each kind has at most one pool.
        PoolTag tag = PoolTag::Bullets;
        /// What the pool holds copies of.
        engine::Prefab prefab;
        /// Copies made at start; at least 1 for a pool that is asked for objects.
        int32_t size = 0;
    };

    /// The first pool manager to start in the scene (a destroyed one counts as unset).
    static inline engine::Ref<PoolManager> Instance;

    /// The pools, set in the scene.
    std::vector<Pool> pools;
    /// Built at start: each kind's copies, next to hand out first.
    std::map<PoolTag, ObjectQueue> poolDictionary;

    void Start() override;

    /// The next copy of the kind, activated and moved to `position` (its rotation is kept), or
    /// nullptr: always for Bullets, and for a kind without a pool (logged) or with no copies.
    engine::GameObject* SpawnFromPool(PoolTag tag, const glm::vec3& position,
                                      const glm::quat& rotation);
    /// Fires one bullet from each of the first two gun points. Without gun points the player
    /// ship's are used; with fewer than two, or no Bullets pool, nothing is fired.
    void SpawnBullets(const std::vector<engine::Ref<engine::Transform>>* gunPoints);

private:
    /// Moves the front copy of `queue` to the back and returns it, skipping destroyed copies.
    static engine::GameObject* Rotate(ObjectQueue& queue);
};

}  // namespace game
