/*
 * Closes the run in a single entry call, saving the results and swapping the visible ship for its
 * explosion; later updates of this state do nothing.
 */
#include "gameplay/ships/State_Death.h"

#include "engine/core/GameObject.h"
#include "foundation/AudioManager.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/HudCalls.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void State_Death::OnEnter(SpaceshipStateManager& manager) {
    // Has to come first, since its Init sets the player used below.
    SpaceshipBaseState::OnEnter(manager);
    if (AudioManager* audio = AudioManager::Instance.get())
        audio->PlaySound(audio->SFX_ObstacleDestroy);
    if (GameplayManager* run = GameplayManager::Instance.get()) {
        // State_Move::OnEnter reads this flag: while it is false, the next entry starts a run at
        // forward speed.
        run->isGamestarted = false;
        run->SaveScoreEmit();
        run->SaveDistanceEmit();
    }
    GameTime::deltaTime = 0.f;
    PlayableSpaceship* ship = player.get();
    if (ship) {
        if (engine::Transform* model = ship->spaceshipModel.get())
            model->gameObject().SetActive(false);
        if (engine::ParticleSystem* lines = ship->VFX_SpeedLines.get()) lines->Stop();
        if (engine::ParticleSystem* boom = ship->VFX_Explosion.get()) boom->Play();
    }
    HudCalls::Close();
}

engine::Routine State_Death::Test() {
    co_await engine::WaitForSeconds(0.f);
}

}  // namespace game
