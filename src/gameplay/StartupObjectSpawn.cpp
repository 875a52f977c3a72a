/*
 * Places pooled objects ahead of the player on a repeating timer. Start builds the weight table
 * and its sum, then schedules Spawn, which draws a kind, asks the pool for an object and passes it
 * to the despawn manager. TagForRoll takes the roll as an argument, so the choice itself holds no
 * randomness.
 */
#include "gameplay/StartupObjectSpawn.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "gameplay/DespawnManager.h"
#include "gameplay/PoolManager.h"

namespace game {

namespace {
/// The start-up entry: the only kind SpawnFromPool hands out.
constexpr PoolTag kStartupKind = PoolTag::DestructableMetriod;
constexpr float kStartupWeight = 50.f;
constexpr float kFirstSpawnDelay = 1.f;
}  // namespace

void StartupObjectSpawn::Start() {
    spawnables = {ObjectSpawnModel(kStartupKind, kStartupWeight)};
    // The roll is drawn from 0 to this sum, so it has to be worked out again whenever spawnables
    // changes.
    totalWeight = 0.f;
    for (const ObjectSpawnModel& entry : spawnables) totalWeight += entry.SpawnWeight();
    InvokeRepeating(
        "Spawn", [this] { Spawn(); }, kFirstSpawnDelay, spawnInterval);
}

void StartupObjectSpawn::Spawn() {
    glm::vec3 facing(0.f);
    glm::vec3 origin(0.f);
    if (engine::Transform* p = player.get()) {
        origin = p->position();
        const glm::vec3 f = p->forward();
        // Normalizing a zero vector would give NaN positions. A near-zero forward leaves facing at
        // zero, and the object then appears around the player itself.
        if (glm::length(f) > 0.00001f) facing = glm::normalize(f);
    }
    const float dx = engine::Random::Range(-spawnSpread, spawnSpread);
    const float dy = engine::Random::Range(-spawnSpread, spawnSpread);
    const float dz = engine::Random::Range(-spawnSpread, spawnSpread);
    const PoolTag kind = GetWeightedRandomTag();
    const glm::vec3 position = origin + facing * spawnDistance + glm::vec3(dx, dy, dz);
    PoolManager* pools = PoolManager::Instance.get();
    // glm's constructor takes w first, so this is the identity rotation.
    engine::GameObject* spawned =
        pools ? pools->SpawnFromPool(kind, position, glm::quat(1.f, 0.f, 0.f, 0.f)) : nullptr;
    if (spawned) {
        if (DespawnManager* despawner = despawnManager.get()) despawner->TrackObject(*spawned);
        return;
    }
    // Reached both when there is no pool manager and when the pool gives no object; the next timed
    // call tries again.
    engine::log::Debug("Failed to spawn object from pool: " + std::string(PoolTagName(kind)));
}

PoolTag StartupObjectSpawn::GetWeightedRandomTag() {
    if (spawnables.empty() || totalWeight <= 0.f) {
        engine::log::Debug("Spawnables list is empty.");
        return PoolTag::DestructableMetriod;
    }
    return TagForRoll(spawnables, engine::Random::Range(0.f, totalWeight));
}

PoolTag StartupObjectSpawn::TagForRoll(const std::vector<ObjectSpawnModel>& entries, float roll) {
    float sum = 0.f;
    for (const ObjectSpawnModel& entry : entries) {
        sum += entry.SpawnWeight();
        // With weights 50 and 30, a roll of 50 picks the first entry and 50.1 the second.
        if (roll <= sum) return entry.PoolTag();
    }
    return entries.front().PoolTag();
}

}  // namespace game
