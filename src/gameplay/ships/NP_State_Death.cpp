#include "gameplay/ships/NP_State_Death.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/ships/NP_StateManager.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game {

namespace {

void SetTrigger(NonPlayableSpaceship& ship, bool on) {
    if (engine::Collider* trigger = ship.GetComponent<engine::Collider>()) trigger->SetEnabled(on);
}

}  // namespace

void NP_State_Death::OnEnter(NP_StateManager& manager) {
    NP_BaseState::OnEnter(manager);
    NonPlayableSpaceship* ship = nps.get();
    if (!ship) return;
    ++ship->deaths;
    if (engine::Transform* model = ship->spaceshipModel.get()) {
        hidingModel_ = true;
        model->gameObject().SetActive(false);
        hidingModel_ = false;
    }
    SetTrigger(*ship, false);
    ship->StartCoroutine(ship->Respawn(engine::Ref(&manager)));
}

void NP_State_Death::OnExit(NP_StateManager& manager) {
    (void)manager;
    NonPlayableSpaceship* ship = nps.get();
    if (!ship) return;
    ship->isAvoiding = false;
    ship->inAttackMode = false;
    ship->ignoreObstacle = false;
    ship->hasCollected = false;
    ship->prioritizeCollectible.reset();
    ship->heart = ship->settings.heartValue;
    // Inside the entry's hiding of the model the model and trigger stay as the entry leaves
    // them; only the respawn brings them back. A rival being torn down shows nothing again.
    if (hidingModel_ || ship->gameObject().destroyRequested()) return;
    if (engine::Transform* model = ship->spaceshipModel.get()) model->gameObject().SetActive(true);
    SetTrigger(*ship, true);
}

}  // namespace game
