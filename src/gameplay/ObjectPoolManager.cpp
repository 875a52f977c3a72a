/*
 * Keeps a list of copies and hands out the first idle one, making another when all are busy. Start
 * fills the list through the same CreateNewObj that later growth uses, so early and late copies
 * get their template chosen the same way.
 */
#include "gameplay/ObjectPoolManager.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace game {

void ObjectPoolManager::Start() {
    InitializePool();
}

void ObjectPoolManager::InitializePool() {
    pool.clear();
    for (int32_t i = 0; i < poolsize; ++i) CreateNewObj();
}

engine::GameObject* ObjectPoolManager::CreateNewObj() {
    const engine::Prefab* source = &prefab;
    if (pObject == Object::Asteroid && !asteroidprefab.empty()) {
        // The asteroid list is drawn from at index 0 or 1.
        if (asteroidprefab.size() < 2) {
            engine::log::Warning("'" + name() + "': asteroidprefab has " +
                                 std::to_string(asteroidprefab.size()) +
                                 " entries (at least 2); the single template is used");
            // Reached only with exactly one entry, since the empty list is excluded above, so
            // front() is valid.
            source = &asteroidprefab.front();
        } else {
            engine::log::Debug("asteroids from List is spawned");
            source = &asteroidprefab[static_cast<size_t>(engine::Random::Range(0, 2))];
        }
    }
    if (!*source) {
        engine::log::Warning("'" + name() + "': no template to copy; pool not grown");
        return nullptr;
    }
    engine::GameObject& copy =
        engine::Instantiate(*source, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    copy.SetActive(false);
    pool.emplace_back(&copy);
    return &copy;
}

// The copy is not marked as taken: a caller that does not activate it gets the same one on the
// next call.
engine::GameObject* ObjectPoolManager::GetPoolObject() {
    for (const auto& entry : pool)
        if (engine::GameObject* copy = entry.get(); copy && !copy->activeInHierarchy()) return copy;
    return CreateNewObj();
}

}  // namespace game
