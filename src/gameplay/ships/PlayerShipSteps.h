#pragma once
// What the player ship (PlayableSpaceship) and the older ship (SpaceshipCharacter) do alike:
// waking (their Instance and the "updateBurnOut" listener), taking the model's state machine,
// animation controller and gun points at start, the steering value, rolls, near misses, the
// camera shake and the contact table, tag by tag with the same ignore rules, destroys and
// cooldowns.
//
// `Ship` derives from this class and gives what differs between the two ships as private steps
// (this class is its friend):
//   bool RollsRefused() const        true: a roll asked for now does nothing
//   void ContactSound(engine::AudioClipPtr AudioManager::*clip)   the sound of a contact
//   void GainHeart()                 a heart pick-up below the tuning's hearts
//   void LoseHeartToObstacle()       an unshielded obstacle hit
//   void CoolHeat()                  a heat reducer ("C_Jala") pick-up, after its effect
// and the fields and operations both ships have by the same names (settings, heart, effects,
// cooldowns, the shield, bursts, GameOver, Instance).

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
}

namespace game {

class AudioManager;

template <class Ship>
class PlayerShipSteps {
public:
    /// Smallest steering magnitude that rolls the ship.
    static constexpr float kRollInputThreshold = 0.3f;

    glm::vec3 GetCurrentPosition();
    void BurnOutUpdateStatus(bool canIncrease);
    void SetRawInput(float value);
    /// Rolls towards the sign of `input` when |input| >= 0.3 (and the ship allows it).
    void TriggerRoll(float input);
    void AddNearMiss(int value);
    void DeductNearMiss();

    /// The contact handler, by the other object's tag and game object (tests call it directly).
    void HandleContact(std::string_view tag, engine::GameObject& other);

protected:
    /// The ship's Awake: it becomes Ship::Instance and hears "updateBurnOut".
    void Wake();
    /// The ship's Start: animation controller, state machine, model, gun points, hearts, heat.
    void TakeModelAndTuning();
    /// The ship's OnDestroy: stops listening and clears Ship::Instance when it is this ship.
    void Forget();
    void StopListening();
    void ShakeCamera();

private:
    Ship& self() { return static_cast<Ship&>(*this); }
    bool listening_ = false;
};

}  // namespace game
