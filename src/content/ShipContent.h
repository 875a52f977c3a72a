#pragma once
// The player ship and the ship models, built in code.
//
// Ship models (one template per registry ship, named as the registry's shipPrefab): a root with
// the model's SpaceshipStateManager and its animation controller (bool "Idle", triggers
// "Roll_Right" and "Roll_Left"), and two gun points "GunPoint_L" and "GunPoint_R" at z +80, just
// outside the ship's trigger so a bullet is not switched on inside its shooter.
//
// The player ship "PlayerShip", tagged "Player": a kinematic body and the ship's trigger box
// (80 x 40 x 120) on the root together with PlayableSpaceship, SpaceshipCameraEffects and
// PlayerModelChanger; children "ModelsHolder" (the chosen model goes here), "ShieldSphere"
// (hidden), and the effects "VFX_CollectedStar", "VFX_CollectedHeart", "VFX_CollectedJala",
// "VFX_SpeedLines", "VFX_Explosion". The run camera "RunCamera" (VirtualCamera with its
// CameraNoise) follows the ship from behind, and "Main Camera" carries the Camera and the
// CameraBrain.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"
#include "foundation/GamePrefabs.h"
#include "gameplay/PlayerSettings.h"

namespace game {
class PlayableSpaceship;
}

namespace game::content {

struct ShipContent {
    /// Distance of the ship's lane limit from the centre line, world units. Past it the touch
    /// reader stops outward steering, and the ship glides on while its smoothed steering dies
    /// away (about 0.18 s of full strafe: up to 90 units at the registry's fastest strafe of
    /// 500). With half the ship's width (40) and a margin it stops short of the walls' inner
    /// faces at +-1150.
    static constexpr float kLaneLimit = 1000.f;
    /// Camera: resting field of view, Dutch angle at full steering.
    static constexpr float kRestingFieldOfView = 60.f;
    static constexpr float kCameraDutchThreshold = 8.f;

    /// The model template of `name`, or nullopt for a name no model is made for.
    static std::optional<engine::Prefab> FindShipTemplate(std::string_view name);
    static engine::Prefab MakeShipModel(std::string name);

    /// Reads the registry (assets/data/registry.json in `folder`, the source tree's by default)
    /// and binds its ship templates; nullopt with the message in `error` when it is bad.
    static std::optional<GamePrefabs> LoadRegistry(std::string& error);
    static std::optional<GamePrefabs> LoadRegistry(const std::filesystem::path& folder,
                                                   std::string& error);

    /// Builds the player ship and the run camera into the scene being built. With `model` the
    /// ship gets that model at once (scenes built without a registry, tests); otherwise the
    /// PlayerModelChanger puts the selected ship's model on it when it wakes.
    static PlayableSpaceship& BuildPlayerShip(const PlayerSettings& settings,
                                              const engine::Prefab* model = nullptr);
};

}  // namespace game::content
