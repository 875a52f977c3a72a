#pragma once
// A simple growing pool of copies of one template (or, for asteroids, of one of two asteroid
// templates), with a query for the first idle copy. Built when it first becomes active; nothing
// in the streamed corridor places or asks one.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace game {

class ObjectPoolManager : public engine::Behaviour {
public:
    /// The kind of object pooled; only Asteroid changes behaviour.
    enum class Object {
        None = -1,
        Asteroid = 0,
        Bullet = 1,
        Star = 2,
        Sheild = 3,
        Coolant = 4,
        Laser = 5,
        NPC = 6,
    };

    /// The template copied.
    engine::Prefab prefab;
    /// Asteroid templates, used when pObject is Asteroid; then at least two entries.
    std::vector<engine::Prefab> asteroidprefab;
    /// Copies made at start.
    int32_t poolsize = 10;
    /// The copies, in creation order.
    std::vector<engine::Ref<engine::GameObject>> pool;
    Object pObject = Object::Asteroid;

    void Start() override;

    /// pool becomes a new list of poolsize copies.
    void InitializePool();
    /// A new inactive copy at the origin, appended to pool; nullptr (logged) when there is no
    /// template to copy.
    engine::GameObject* CreateNewObj();
    /// The first copy not active in the scene, or a new one (the pool grows by one). Returned
    /// inactive: the caller activates and places it.
    engine::GameObject* GetPoolObject();
};

}  // namespace game
