#pragma once
// A stand-in for the player ship, so the world can be played headless before (and without) the
// real ship: an object tagged "Player" with the ship's trigger box (80 x 40 x 120) and a
// kinematic body, holding its place while the corridor streams past at currentSpaceshipSpeed.
// It counts what it touches by tag, takes the pick-ups it touches (deactivates them, as a ship
// collecting them would) and, with a fire interval, shoots volleys from its two gun points.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/ISpaceship.h"
#include "gameplay/PlayerSettings.h"

namespace game::content {

class StandInShip : public engine::Behaviour, public ISpaceship {
public:
    /// Forward speed the world scrolls at, world units per second.
    float currentSpaceshipSpeed = 0.f;
    /// Muzzle points, outside the ship's own trigger.
    std::vector<engine::Ref<engine::Transform>> gunPoints;
    PlayerSettings settings;
    /// Engine seconds between volleys; 0 never fires.
    float fireInterval = 0.f;
    /// Deactivate the pick-ups touched.
    bool collectPickups = true;
    /// Contacts heard, by the other object's tag.
    std::map<std::string, int, std::less<>> contacts;
    /// Bullet hits taken.
    int bulletHits = 0;
    /// Volleys asked of the pool.
    int volleys = 0;

    /// Makes the ship object at `position`, moving the world at `speed`.
    static StandInShip& Create(const glm::vec3& position, float speed);

    /// Contacts of `tag` so far.
    int ContactCount(std::string_view tag) const;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    float GetCurrentSpaceshipSpeed() const override { return currentSpaceshipSpeed; }
    const std::vector<engine::Ref<engine::Transform>>* GetGunPoints() const override {
        return &gunPoints;
    }
    const PlayerSettings* GetSettings() const override { return &settings; }
    void OnHitByBullet() override { ++bulletHits; }

private:
    float fireTimer_ = 0.f;
};

}  // namespace game::content
