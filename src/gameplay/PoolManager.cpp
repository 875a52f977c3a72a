/*
 * Fills one queue of inactive copies per kind, then serves requests by cycling those queues.
 * SpawnFromPool and SpawnBullets both take their copy through Rotate, which puts the front one at
 * the back and returns it. Before Start has run the dictionary is empty and requests get nothing,
 * so Start must come first.
 */
#include "gameplay/PoolManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/util/Log.h"
#include "gameplay/Bullets.h"
#include "gameplay/ISpaceship.h"

namespace game {

void PoolManager::Start() {
    if (!Instance) Instance = this;
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        ObjectQueue queue;
        for (int32_t i = 0; i < pool.size; ++i) {
            engine::GameObject& copy = engine::Instantiate(pool.prefab);
            copy.SetActive(false);
            queue.Enqueue(&copy);
        }
        poolDictionary[pool.tag] = std::move(queue);
    }
}

// With copies A, B, C the calls return A, B, C, then A again, even if A is still in use. A null
// front is dequeued and not put back, so the loop ends with a live copy or an empty queue.
engine::GameObject* PoolManager::Rotate(ObjectQueue& queue) {
    // A copy destroyed by someone else leaves the rotation for good.
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> front = queue.Dequeue();
        if (engine::GameObject* copy = front.get()) {
            queue.Enqueue(std::move(front));
            return copy;
        }
    }
    return nullptr;
}

engine::GameObject* PoolManager::SpawnFromPool(PoolTag tag, const glm::vec3& position,
                                               const glm::quat& rotation) {
    (void)rotation;  // copies keep the rotation they had
    if (tag == PoolTag::Bullets) return nullptr;
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::log::Debug("Pool with tag " + std::string(PoolTagName(tag)) + " doesn't exist.");
        return nullptr;
    }
    engine::GameObject* copy = Rotate(it->second);
    if (!copy) {
        engine::log::Warning("Pool with tag " + std::string(PoolTagName(tag)) +
                             " has no objects; nothing handed out");
        return nullptr;
    }
    copy->SetActive(true);
    copy->transform().SetPosition(position);
    return copy;
}

void PoolManager::SpawnBullets(const std::vector<engine::Ref<engine::Transform>>* gunPoints) {
    if (!gunPoints) {
        const engine::GameObject* player = engine::FindWithTag("Player");
        const ISpaceship* ship = player ? player->GetComponent<ISpaceship>() : nullptr;
        if (!ship) return;
        gunPoints = ship->GetGunPoints();
        if (!gunPoints) return;
    }
    // Two entries are indexed below, so a shorter list means no volley at all, while an unset
    // point among the two merely loses its own bullet and takes no copy.
    if (gunPoints->size() < 2) return;
    auto it = poolDictionary.find(PoolTag::Bullets);
    if (it == poolDictionary.end() || it->second.empty()) {
        engine::log::Warning("Pool with tag Bullets has no objects; no bullets fired");
        return;
    }
    // A full volley uses two copies, so with 10 in the pool the sixth volley takes back the first
    // pair.
    for (size_t i = 0; i < 2; ++i) {
        const engine::Transform* point = (*gunPoints)[i].get();
        if (!point) continue;
        engine::GameObject* copy = Rotate(it->second);
        if (!copy) return;
        copy->SetActive(true);
        copy->transform().SetPosition(point->position());
        // Fired last, once the copy is active and at its muzzle point.
        if (Bullets* bullet = copy->GetComponent<Bullets>()) bullet->Fire();
    }
}

}  // namespace game
