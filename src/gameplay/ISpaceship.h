#pragma once
// What the world asks of a ship: the streamer reads the player ship's forward speed every frame,
// the bullet pool falls back to the player ship's gun points, and a bullet that hits a ship
// tells it so. The ship base implements it beside its engine::Behaviour; the world finds it on
// the object tagged "Player" (or hit by a bullet) with GameObject::GetComponent<ISpaceship>().

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/PlayerSettings.h"

namespace game {

class ISpaceship {
public:
    virtual ~ISpaceship() = default;

    /// Forward speed in world units per second; the world scrolls at this speed.
    virtual float GetCurrentSpaceshipSpeed() const = 0;
    /// The ship's muzzle points; bullets leave from the first two. nullptr when the ship has none.
    virtual const std::vector<engine::Ref<engine::Transform>>* GetGunPoints() const = 0;
    /// The ship's tuning, or nullptr when none is set.
    virtual const PlayerSettings* GetSettings() const = 0;
    /// A bullet has hit this ship (tag "Player" or "AI"): the ship takes off a heart and,
    /// when none are left, dies. Called once per hit, from the bullet's contact.
    virtual void OnHitByBullet() = 0;
};

}  // namespace game
