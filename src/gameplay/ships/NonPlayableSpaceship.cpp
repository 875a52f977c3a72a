/*
 * Builds the rival from a random registry ship, then turns contacts, bullets and heat into changes
 * of hearts, heat and state. Start creates the model first and then finds the animator and state
 * machine on it. Losing the last heart or reaching full heat leads to Die, which switches the
 * machine to death; the death entry starts Respawn, which returns it to moving.
 * RandomForwardMovement is started by the move state and writes depth targets back into it.
 */
#include "gameplay/ships/NonPlayableSpaceship.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "foundation/GamePrefabs.h"
#include "gameplay/ships/NP_StateManager.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "online/MasterDataHolder.h"

namespace game {

void NonPlayableSpaceship::Start() {
    // Must run before the searches below, which look for components on the model it creates.
    AssignRandomShip();
    anim.reset(GetComponentInChildren<engine::Animator>());
    heart = settings.heartValue;
    stateManager.reset(GetComponentInChildren<NP_StateManager>());
    // Stays null when no ship could be built; the model and gun points are then left unset.
    if (NP_StateManager* sm = stateManager.get()) {
        spaceshipModel.reset(&sm->transform());
        gunPoints = sm->modelGunPoints;
    }
    canIncreaseBurnOut = true;
}

bool NonPlayableSpaceship::AssignRandomShip() {
    // The ship's own registry takes precedence; the shared data holder is only the fallback.
    const GamePrefabs* prefabs = registry.get();
    if (!prefabs) {
        if (const MasterDataHolder* holder = MasterDataHolder::Instance.get())
            prefabs = &holder->Prefabs();
    }
    const int n = prefabs ? static_cast<int>(prefabs->SpaceshipInfo.size()) : 0;
    if (n <= 0) {
        engine::log::Warning("AI ship: the registry has no ships; the rival stays inert");
        return false;
    }
    const int id = engine::Random::Range(0, n);
    // This value is only logged, but drawing it advances the shared generator, so removing it
    // would shift the random values drawn afterwards.
    const int t = engine::Random::Range(0, 5);
    shipIndex = id;
    engine::log::Debug("Test Count: 5 | Test Index: " + std::to_string(t));
    engine::log::Debug("Ship Count: " + std::to_string(n) + " | Ship Index: " + std::to_string(id));

    const engine::Prefab* prefab = prefabs->GetSpaceShipPrefab(id);
    const PlayerSettings* stats = prefabs->GetSpaceShipStats(id);
    if (!stats) {
        engine::log::Warning("AI ship: ship " + std::to_string(id) +
                             " has no tuning; the rival stays inert");
        return false;
    }
    // Copied before the template check, so a ship with tuning but no template still returns false
    // with its settings replaced.
    settings = *stats;
    if (!prefab || !*prefab) {
        engine::log::Warning("AI ship: ship " + std::to_string(id) +
                             " has no template; the rival stays inert");
        return false;
    }

    engine::GameObject& copy = engine::Instantiate(*prefab, &transform(), false);
    std::vector<engine::Ref<engine::Transform>> guns;
    if (SpaceshipStateManager* playerStates = copy.GetComponent<SpaceshipStateManager>()) {
        // The gun points are taken before the player state machine that holds them is destroyed.
        guns = playerStates->modelGunPoints;
        engine::Destroy(*playerStates);
    }
    auto& states = copy.AddComponent<NP_StateManager>();
    // Set here so that the manager knows its rival even before its own Start looks it up.
    states.npSpaceship.reset(this);
    states.modelGunPoints = std::move(guns);
    return true;
}

void NonPlayableSpaceship::OnTriggerEnter(engine::Collider& other) {
    HandleContact(other.tag(), other.gameObject());
}

void NonPlayableSpaceship::HandleContact(std::string_view tag, engine::GameObject& other) {
    // There is room for one pick-up only: a second one before the reaction has handled the first
    // replaces its kind.
    const auto mark = [this](AI_Collectibles kind) {
        collectedItem = kind;
        hasCollected = true;
    };
    if (tag == "C_Jala") {
        if (OnCooldown(tag) || !VFX_CollectedJala) return;
        VFX_CollectedJala->Play();
        // Heat stops at 0: with a reduction of 50, heat 30 becomes 0, not -20.
        burnOut = std::max(0.f, burnOut - static_cast<float>(settings.jalaValue));
        OnBurnOutReduced(burnOut);
        engine::log::Debug("AI Dummy Ship collected Jala!");
        engine::Destroy(other);
        mark(AI_Collectibles::Jala);
        StartCooldown(std::string(tag), 0.2f);
    } else if (tag == "C_Kavach") {
        if (OnCooldown(tag)) return;
        // The cast drops any fraction, so 5.9 would add 5 seconds.
        AddKavach(static_cast<int>(settings.kavachValue));
        engine::log::Debug("AI Dummy Ship collected Kavach!");
        engine::Destroy(other);
        mark(AI_Collectibles::Kavach);
        StartCooldown(std::string(tag), 0.f);
    } else if (tag == "C_Heart") {
        if (OnCooldown(tag) || !VFX_CollectedHeart) return;
        VFX_CollectedHeart->Play();
        engine::log::Debug("AI Dummy Ship collected Heart!");
        engine::Destroy(other);
        // At full hearts the pick-up is still used up and marked; only the gain is skipped.
        if (heart < settings.heartValue) heart += 1;
        mark(AI_Collectibles::Heart);
        StartCooldown(std::string(tag), 0.2f);
    } else if (tag == "C_Bullet") {
        if (OnCooldown(tag)) return;
        StartCoroutine(ShootBullets(settings.fireDuration));
        engine::log::Debug("AI Dummy Ship collected Bullets!");
        engine::Destroy(other);
        mark(AI_Collectibles::Bullet);
        // The cooldown matches the burst's length, so a second bullet pick-up cannot start an
        // overlapping burst.
        StartCooldown(std::string(tag), settings.fireDuration);
    } else if (tag == "Obstacle") {
        if (OnCooldown(tag) || IsKavachActive()) return;
        engine::log::Debug("AI Dummy Ship hit an Obstacle!");
        if (heart >= 1) heart -= 1;
        if (heart <= 0) {
            // Death is entered within this call, and hiding the model there runs the death exit,
            // which refills the hearts. Code after this line must not expect the heart count to be
            // 0.
            Die();
            // The death state leaves heat alone, so it is reset here.
            burnOut = static_cast<float>(settings.initBurnOut);
        }
        StartCooldown(std::string(tag), 0.5f);
    }
}

engine::Routine NonPlayableSpaceship::RandomForwardMovement(engine::Ref<NP_StateManager> manager) {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(1.f, 5.f));
        // The manager may be destroyed during the wait, so the reference is resolved again each
        // time round, and the loop ends when it is gone.
        NP_StateManager* sm = manager.get();
        if (!sm) co_return;
        sm->moveState.targetZ = engine::Random::Range(minZ, maxZ);
    }
}

engine::Routine NonPlayableSpaceship::Respawn(engine::Ref<NP_StateManager> manager) {
    co_await engine::WaitForSeconds(kRespawnDelay);
    if (NP_StateManager* sm = manager.get()) {
        // This runs the death exit first, which shows the model and turns the trigger on, and then
        // the move entry, which starts a new depth routine.
        sm->ChangeState(sm->moveState);
        ++respawns;
        engine::log::Debug("AI ship respawned");
    }
}

void NonPlayableSpaceship::Die() {
    NP_StateManager* sm = stateManager.get();
    if (!sm) {
        engine::log::Warning("AI ship has no state machine; it cannot die");
        return;
    }
    sm->ChangeState(sm->deadState);
}

bool NonPlayableSpaceship::isDead() const {
    const NP_StateManager* sm = stateManager.get();
    // A rival without a state machine counts as not dead.
    return sm && sm->currentState() == &sm->deadState;
}

void NonPlayableSpaceship::OnBurnOutTick(float currentBurnOut) {
    // Every frame of the move state: formatted on the stack and written at debug level, so a
    // normal run neither prints it nor allocates for it.
    char line[48];
    std::snprintf(line, sizeof line, "AI BurnOut: %.1f", static_cast<double>(currentBurnOut));
    engine::log::Debug(line);
}

void NonPlayableSpaceship::OnBurnOutMax() {
    engine::log::Debug("AI BurnOut maxed \u2014 triggering death");
    // Reset before Die because neither the death state nor the respawn touches heat; the rival
    // would otherwise return still at its maximum.
    burnOut = static_cast<float>(settings.initBurnOut);
    Die();
}

void NonPlayableSpaceship::OnHitByBullet() {
    ++bulletHits;
    DeductHeart(1);
    // A hit that arrives during death changes no state, because ChangeState ignores the current
    // one.
    if (heart <= 0) Die();
}

}  // namespace game
