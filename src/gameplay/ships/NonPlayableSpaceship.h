#pragma once
// The rival ship that races beside the player. When it starts it draws a random ship of the
// registry from the engine's shared generator, puts that ship's model under itself and swaps the
// model's player state machine for its own (NP_StateManager: move and death). The behaviour
// graph's four actions write its steering target and mode flags; its move state strafes towards
// the target under the lane rules, drifts to random depths and builds heat.
//
// Contact table (checked in this order; a cooling tag is ignored and the pick-up stays):
//   "C_Jala"    (needs VFX_CollectedJala) effect, heat reduced, destroyed, mark Jala     0.2 s
//   "C_Kavach"  shield lengthened by the tuning's whole seconds, destroyed, mark Kavach   0 s
//   "C_Heart"   (needs VFX_CollectedHeart) effect, destroyed, +1 heart up to the
//               tuning's hearts, mark Heart                                           0.2 s
//   "C_Bullet"  a bullet burst from its own gun points, destroyed, mark Bullet   the burst
//   "Obstacle"  (ignored while shielded) one heart less; at 0 hearts death, heat back to
//               the tuning's starting heat                                            0.5 s
// Every other tag is ignored. "Mark" sets collectedItem and hasCollected for the reaction.
//
// Clocks: every step of the rival follows the engine's frame delta, never the run clock, so it
// keeps moving after the player's death and at full pace in the tutorial's slow motion.
//
// Without a registry entry to draw, a template or tuning, the rival stays inert (no model, no
// state machine) and says so in the log once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "gameplay/ai/AI_Collectibles.h"
#include "gameplay/ships/BaseSpaceship.h"

namespace game {

class GamePrefabs;
class NP_StateManager;

class NonPlayableSpaceship : public BaseSpaceship {
public:
    /// Engine seconds from the death entry to the respawn.
    static constexpr float kRespawnDelay = 10.f;

    /// Bounds of the random forward target, world z.
    float minZ = 0.f;
    float maxZ = 0.f;
    /// Steering target, -1 .. +1; written by the behaviour actions and the lane rules.
    float targetStrafeInput = 0.f;
    /// Sideways speed at full steering, world units per engine second (not the tuning's).
    float strafeSpeed = 200.f;
    /// Lane half-width: x stays within +-minMaxDistance.
    float minMaxDistance = 0.f;
    /// The state machine on the rival's model; found at start.
    engine::Ref<NP_StateManager> stateManager;
    AI_Collectibles collectedItem = AI_Collectibles::Heart;
    /// An obstacle is within avoidance range.
    bool isAvoiding = false;
    /// Lining up on the player after a bullet pick-up.
    bool inAttackMode = false;
    /// After a shield pick-up: avoidance is off while the shield runs.
    bool ignoreObstacle = false;
    /// A pick-up waits for the collectible reaction.
    bool hasCollected = false;
    /// "C_Heart" after a heart pick-up that leaves fewer than 3 hearts; read by nothing.
    std::optional<std::string> prioritizeCollectible;
    /// The registry the ship is drawn from; the long-lived data holder's when unset (scenes
    /// built without the app-wide managers, and tests, give their own).
    std::shared_ptr<const GamePrefabs> registry;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Draws the ship (two draws of the shared generator), takes its tuning and puts its model,
    /// with an NP_StateManager in place of the player state machine, under the rival. False,
    /// with a log line, when there is nothing to draw or no template or tuning for the draw.
    bool AssignRandomShip();

    /// The contact handler, by the other object's tag and game object (tests call it directly).
    void HandleContact(std::string_view tag, engine::GameObject& other);

    /// The depth drift: every 1 to 5 engine seconds a new random forward target for the move
    /// state of `manager`; runs until it is stopped.
    engine::Routine RandomForwardMovement(engine::Ref<NP_StateManager> manager);
    /// Waits kRespawnDelay engine seconds, then the state machine goes back to moving.
    engine::Routine Respawn(engine::Ref<NP_StateManager> manager);

    /// Enters the death state; a rival without a state machine stays as it is (logged).
    void Die();

    void OnBurnOutTick(float currentBurnOut) override;
    void OnBurnOutMax() override;
    /// A player bullet: one heart less, and death at 0 hearts (heat is left as it is).
    void OnHitByBullet() override;

    /// Whether the rival is in its death state (hidden, waiting for its respawn).
    bool isDead() const;
    /// The registry ship drawn at start, -1 before (or without) a draw.
    int shipIndex = -1;
    /// Player bullets taken, deaths and respawns so far.
    int bulletHits = 0;
    int deaths = 0;
    int respawns = 0;
};

}  // namespace game
