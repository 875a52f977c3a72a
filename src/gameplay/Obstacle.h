#pragma once
// Sits on every obstacle the grid layers place. Ships react to obstacles through the tag
// "Obstacle"; this component handles being shot: a shootable obstacle hit by a bullet vanishes
// in an explosion (renderer, collider and near-miss zones off while the effect plays) and, once
// the effect is over, is made whole and deactivated, ready to be placed again. Without an
// explosion effect it vanishes at once.
//
// Whenever the obstacle is enabled it is whole (renderer, collider and zones on, flag clear),
// and disabling it ends the explosion routine: a pool may take an obstacle back mid-explosion,
// and the copy it hands out next must be one that can be seen, hit and near-missed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"

namespace game {

class Obstacle : public engine::Behaviour {
public:
    /// The visible mesh: whatever renderer behaviour draws the obstacle (none headless).
    engine::Ref<engine::Behaviour> obj_Model;
    /// The obstacle's own trigger.
    engine::Ref<engine::Collider> obj_Model_Collider;
    /// The object holding the near-miss zones (tag "NearMiss") around the obstacle.
    engine::Ref<engine::GameObject> obj_Model_NearMissColliders;
    /// Played when the obstacle is shot; may be unset. On a child object it is shown only
    /// while it plays.
    engine::Ref<engine::ParticleSystem> vfx_Explosion;
    /// Bullets destroy this obstacle.
    bool isShootable = false;
    /// Set when the obstacle has been shot; further bullets are ignored until it is cleared.
    bool nearMissTriggered = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Waits out the explosion (engine time), makes the obstacle whole and deactivates it.
    engine::Routine DisableAfterVfx();

private:
    /// Renderer, collider and near-miss zones on or off together.
    void SetParts(bool on);
    /// Shows (before playing) or hides and clears the explosion.
    void ShowExplosion(bool show);
};

}  // namespace game
