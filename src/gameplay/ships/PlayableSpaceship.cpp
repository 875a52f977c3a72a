/*
 * Supplies the player ship's own part of the shared ship steps: changes to hearts and heat,
 * contact sounds and the HUD updates that go with them. Running out of hearts or reaching full
 * heat ends in GameOver, which lets the death state be entered once.
 */
#include "gameplay/ships/PlayableSpaceship.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/AudioManager.h"
#include "gameplay/HudCalls.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {

void PlayableSpaceship::Awake() {
    Wake();
}

void PlayableSpaceship::Start() {
    TakeModelAndTuning();
}

void PlayableSpaceship::OnDestroy() {
    Forget();
}

void PlayableSpaceship::GameOver() {
    StopListening();
    if (dead_) return;
    // Set before the state change, so a GameOver raised while death is being entered returns at
    // the check above.
    dead_ = true;
    if (SpaceshipStateManager* sm = stateManager.get()) sm->ChangeState(sm->deadState);
}

void PlayableSpaceship::OnTriggerEnter(engine::Collider& other) {
    HandleContact(other.tag(), other.gameObject());
}

void PlayableSpaceship::ContactSound(engine::AudioClipPtr AudioManager::*clip) {
    // The caller passes which clip field to play, and it is read only once an audio manager is
    // known to exist.
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(audio->*clip);
}

void PlayableSpaceship::GainHeart() {
    // No upper limit is applied here, so the caller must compare with the tuning's hearts first.
    heart += 1;
    HudCalls::UpdateHeartsUI(heart);
}

void PlayableSpaceship::LoseHeartToObstacle() {
    if (heart > 0) heart -= 1;
    HudCalls::UpdateHeartsUI(heart);
    if (heart <= 0) GameOver();
}

void PlayableSpaceship::CoolHeat() {
    burnOut = std::max(0.f, burnOut - static_cast<float>(settings.jalaValue));
    OnBurnOutReduced(burnOut);
    // Only the display is cut: heat 62.7 less 20 is kept as 42.7 and shown as 42.
    HudCalls::SetText_Heat(std::trunc(burnOut));
}

void PlayableSpaceship::OnKavachTick(float timer) {
    HudCalls::SetText_Kavach(timer);
}

void PlayableSpaceship::OnBurnOutTick(float currentBurnOut) {
    HudCalls::SetText_Heat(currentBurnOut);
}

void PlayableSpaceship::OnBurnOutReduced(float currentBurnOut) {
    HudCalls::SetText_Heat(std::trunc(currentBurnOut));
}

void PlayableSpaceship::OnBurnOutMax() {
    GameOver();
}

void PlayableSpaceship::OnBulletTick(float timeRemaining) {
    HudCalls::SetText_Bullet(timeRemaining);
}

void PlayableSpaceship::OnHitByBullet() {
    DeductHeart(1);
    HudCalls::UpdateHeartsUI(heart);
    // The HUD is updated first, so it shows the final count before the death state takes over.
    if (heart <= 0) GameOver();
}

}  // namespace game
