/*
 * Update prunes and retires, in one pass per frame, the objects that TrackObject has added.
 */
#include "gameplay/DespawnManager.h"

#include <iterator>

namespace game {

void DespawnManager::Update() {
    engine::Transform* p = player.get();
    // Walking from the back means an erase shifts only entries already visited.
    for (size_t i = trackedObjects.size(); i-- > 0;) {
        engine::GameObject* obj = trackedObjects[i].get();
        if (!obj || !obj->activeInHierarchy()) {
            trackedObjects.erase(trackedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Without a player, inactive entries are still dropped.
        if (!p) continue;
        // Example: with the player at z 100 and a distance of 20, an object at 79 goes and one at
        // 80 stays.
        if (obj->transform().position().z < p->position().z - despawnDistanceBehind) {
            obj->SetActive(false);
            trackedObjects.erase(trackedObjects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void DespawnManager::TrackObject(engine::GameObject& obj) {
    trackedObjects.emplace_back(&obj);
}

}  // namespace game
