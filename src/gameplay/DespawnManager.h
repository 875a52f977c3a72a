#pragma once
// Deactivates tracked objects once they have fallen more than despawnDistanceBehind (in z)
// behind the player, and forgets objects that are no longer active. A deactivated pooled object
// needs nothing more: it is already in its pool's queue. Belongs with StartupObjectSpawn to the
// design in which the ship flies forward; the streamed corridor does not use it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class DespawnManager : public engine::Behaviour {
public:
    /// The player ship; needed whenever an active object is tracked.
    engine::Ref<engine::Transform> player;
    /// How far behind the player an object may fall before it is deactivated.
    float despawnDistanceBehind = 20.f;
    /// Objects watched; the same object may stand in it more than once.
    std::vector<engine::Ref<engine::GameObject>> trackedObjects;

    void Update() override;

    /// Adds the object to the watched list (no test for repeats).
    void TrackObject(engine::GameObject& obj);
};

}  // namespace game
