#pragma once
// Puts the model and tuning of the ship chosen in the hangar (settings key "shipSelected") onto
// the player ship when it wakes, before the ship starts, and logs the run's ship and its tuning
// ("Run ship 2 (Bulwark): forwardSpeed 350, ..."). A stored number with no registry entry falls
// back to ship 0 (logged); with no registry at all the ship keeps the scene's model and settings.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class GamePrefabs;
struct PlayerSettings;
class PlayableSpaceship;

class PlayerModelChanger : public engine::Behaviour {
public:
    engine::Ref<PlayableSpaceship> character;
    /// The parent of the chosen model.
    engine::Ref<engine::Transform> spaceshipModelsHolder;

    void Awake() override;

    /// The registry's ship for a stored number: the number itself when the registry has it,
    /// else 0.
    static int ResolveShip(const GamePrefabs& registry, int selected);
    /// The log line naming the run's ship and its main tuning values.
    static std::string TuningLine(int ship, const std::string& name, const PlayerSettings& s);
};

}  // namespace game
