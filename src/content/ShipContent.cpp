/*
 * Makes the ship models, binds them to the registry and assembles the player ship with its
 * cameras. A model is a prefab whose build function runs at instantiation, so making one adds
 * nothing to the scene. LoadRegistry passes FindShipTemplate to the registry, which is how names
 * in the data file reach the models made in code. BuildPlayerShip creates the root and its
 * children first, then the cameras, and then the components that refer to them.
 */
#include "content/ShipContent.h"

#include "content/ShipVisuals.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Camera.h"
#include "engine/fx/CameraBrain.h"
#include "engine/fx/CameraNoise.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/AssetFolder.h"
#include "gameplay/SpaceshipCameraEffects.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/PlayerModelChanger.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game::content {

namespace {

// The order carries meaning: the index becomes the id that selects mesh and colours, so swapping
// two names swaps their looks.
constexpr std::array<std::string_view, 3> kShipTemplates = {"Ship_Kestrel", "Ship_Vantor",
                                                            "Ship_Bulwark"};
const glm::vec3 kShipBox{80.f, 40.f, 120.f};
// A box 120 long and centred on the root ends at z 60, so guns at z 80 sit 20 units ahead of it.
// Lengthening the box means moving these too.
const glm::vec3 kGunPoints[2] = {{-30.f, 0.f, 80.f}, {30.f, 0.f, 80.f}};
const glm::vec3 kCameraOffset{0.f, 180.f, -520.f};

engine::ParticleSystem& MakeEffect(const char* name, engine::Transform& parent, bool loop,
                                   float duration) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    auto& fx = go.AddComponent<engine::ParticleSystem>();
    fx.loop = loop;
    fx.duration = duration;
    fx.startLifetime = duration;
    // A looping effect starts by itself, while a one-shot waits to be played. Of the player's
    // effects only the speed lines loop.
    fx.playOnAwake = loop;
    return fx;
}

}  // namespace

engine::Prefab ShipContent::MakeShipModel(std::string name) {
    engine::Prefab prefab;
    prefab.name = std::move(name);
    // The templates are listed in registry order, so a template's place is its ship's id.
    int shipId = 0;
    // An unlisted name keeps id 0 and takes the first ship's look; FindShipTemplate turns such
    // names away before they get here.
    for (size_t i = 0; i < std::size(kShipTemplates); ++i)
        if (kShipTemplates[i] == prefab.name) shipId = static_cast<int>(i);
    // The id is captured by value, because the function runs after MakeShipModel has returned.
    prefab.build = [shipId](engine::GameObject& root) {
        auto& anim = root.AddComponent<engine::Animator>();
        anim.AddState("Idle");
        anim.AddState("Roll_Right");
        anim.AddState("Roll_Left");
        anim.SetDefaultState("Idle");
        // Leaving from any state lets a roll begin during the opposite roll as well as from Idle.
        anim.AddAnyStateTransition("Roll_Right", {engine::Condition::Trigger("Roll_Right")});
        anim.AddAnyStateTransition("Roll_Left", {engine::Condition::Trigger("Roll_Left")});
        anim.AddTransition("Roll_Right", "Idle", {engine::Condition::Bool("Idle", true)});
        anim.AddTransition("Roll_Left", "Idle", {engine::Condition::Bool("Idle", true)});
        // Both rolls return to Idle while this flag is true. It starts true, so a roll is held
        // only if something clears the flag.
        anim.SetBool("Idle", true);
        auto& states = root.AddComponent<SpaceshipStateManager>();
        const char* names[2] = {"GunPoint_L", "GunPoint_R"};
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& gun = engine::GameObject::Create(names[i], &root.transform());
            gun.transform().SetLocalPosition(kGunPoints[i]);
            // The left gun is added first, so index 0 is left and index 1 is right.
            states.modelGunPoints.emplace_back(&gun.transform());
        }
        AddShipVisuals(root, shipId);
    };
    return prefab;
}

std::optional<engine::Prefab> ShipContent::FindShipTemplate(std::string_view name) {
    for (std::string_view known : kShipTemplates) {
        if (known == name) return MakeShipModel(std::string(name));
    }
    return std::nullopt;
}

std::optional<GamePrefabs> ShipContent::LoadRegistry(std::string& error) {
    return LoadRegistry(engine::AssetFolder::DataDir(), error);
}

std::optional<GamePrefabs> ShipContent::LoadRegistry(const std::filesystem::path& folder,
                                                     std::string& error) {
    std::optional<GamePrefabs> registry =
        GamePrefabs::Load(folder / GamePrefabs::kAssetFileName, error);
    if (!registry) return std::nullopt;
    const std::string file = (folder / GamePrefabs::kAssetFileName).string();
    // A file that reads well is not enough: the registry is returned only once its ship templates
    // are bound too.
    if (!registry->BindShipTemplates(&FindShipTemplate, file, error))
        return std::nullopt;
    return registry;
}

PlayableSpaceship& ShipContent::BuildPlayerShip(const PlayerSettings& settings,
                                                const engine::Prefab* model) {
    engine::GameObject& root = engine::GameObject::Create("PlayerShip");
    root.SetTag("Player");
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = kShipBox;
    box.isTrigger = true;
    engine::Transform& t = root.transform();

    // Models hang under this holder and not directly under the root, which keeps them apart from
    // the shield and the effects.
    engine::GameObject& holder = engine::GameObject::Create("ModelsHolder", &t);
    engine::GameObject& shield = engine::GameObject::Create("ShieldSphere", &t);
    shield.SetActive(false);

    auto& ship = root.AddComponent<PlayableSpaceship>();
    ship.settings = settings;
    // At the limit of 1000, a glide of 90 and half the ship's width of 40 bring its side to 1130,
    // 20 short of a wall face at 1150.
    ship.MinMaxDistance = kLaneLimit;
    ship.shieldSphere.reset(&shield.transform());
    ship.VFX_CollectedStar = MakeEffect("VFX_CollectedStar", t, false, 0.5f);
    ship.VFX_CollectedHeart = MakeEffect("VFX_CollectedHeart", t, false, 0.5f);
    ship.VFX_CollectedJala = MakeEffect("VFX_CollectedJala", t, false, 0.5f);
    ship.VFX_SpeedLines = MakeEffect("VFX_SpeedLines", t, true, 1.f);
    ship.VFX_Explosion = MakeEffect("VFX_Explosion", t, false, 1.f);

    // The run camera: a virtual camera behind and above the ship, with its noise.
    engine::GameObject& cameraObject = engine::GameObject::Create("RunCamera");
    auto& virtualCamera = cameraObject.AddComponent<engine::VirtualCamera>();
    virtualCamera.follow.reset(&t);
    virtualCamera.lookAt.reset(&t);
    virtualCamera.followOffset = kCameraOffset;
    // With a world offset the camera stays 180 up and 520 back along the world axes, so it does
    // not swing round when the ship turns or rolls.
    virtualCamera.offsetSpace = engine::VirtualCamera::OffsetSpace::World;
    virtualCamera.lens.fieldOfView = kRestingFieldOfView;
    cameraObject.AddComponent<engine::CameraNoise>();
    engine::GameObject& mainCamera = engine::GameObject::Create("Main Camera");
    mainCamera.SetTag("MainCamera");
    mainCamera.AddComponent<engine::Camera>().farClipPlane = 20000.f;
    mainCamera.AddComponent<engine::CameraBrain>();

    // Above the model, where the model's state machine looks for it; it finds its noise
    // component when it wakes, so the camera is set first.
    auto& effects = root.AddComponent<SpaceshipCameraEffects>();
    effects.virtualCamera.reset(&virtualCamera);
    effects.isCameraShaking = true;
    effects.cameraDutchThreshold = kCameraDutchThreshold;

    auto& changer = root.AddComponent<PlayerModelChanger>();
    changer.character.reset(&ship);
    // The changer gets the same holder that a given model is placed under below, so both routes
    // put the model in one place.
    changer.spaceshipModelsHolder.reset(&holder.transform());
    // Without a model the holder is still empty when this function returns.
    if (model) engine::Instantiate(*model, &holder.transform(), false);
    return ship;
}

}  // namespace game::content
