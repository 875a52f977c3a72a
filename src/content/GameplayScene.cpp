#include "content/GameplayScene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/RivalContent.h"
#include "content/RunSeed.h"
#include "content/ShipContent.h"
#include "content/Visuals.h"
#include "content/hud/HudContent.h"
#include "content/screens/MenuScreens.h"
#include "content/ui/Kit.h"
#include "content/world/BuildWorld.h"
#include "content/world/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_Settings.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/TouchInput.h"
#include "online/MasterDataHolder.h"

namespace game::content {

void BuildGameplayScene() {
    // The pick-ups' meshes are made with the scene rather than when the first pick-up of a kind
    // turns up mid-run.
    RegisterPickupMeshes();
    std::string error;
    if (std::optional<WorldData> world = WorldData::Load(error)) {
        RunSeed::Apply(*world, RunSeed::ForNextRun());
        BuildWorld(*world);
    } else {
        engine::log::Error(error);
    }

    // The scene's own ship values: ship 0 of the registry. The selected ship's model and
    // tuning replace them when the ship wakes (PlayerModelChanger).
    PlayerSettings settings;
    std::optional<engine::Prefab> fallbackModel;
    std::shared_ptr<const GamePrefabs> fallbackRegistry;
    if (const MasterDataHolder* holder = MasterDataHolder::Instance.get();
        holder && !holder->Prefabs().SpaceshipInfo.empty()) {
        settings = holder->Prefabs().SpaceshipInfo.front().shipStats;
    } else if (std::optional<GamePrefabs> registry = ShipContent::LoadRegistry(error)) {
        settings = registry->SpaceshipInfo.front().shipStats;
        fallbackModel = registry->SpaceshipInfo.front().shipPrefab;
        fallbackRegistry = std::make_shared<const GamePrefabs>(std::move(*registry));
    } else {
        engine::log::Error(error);
    }
    ShipContent::BuildPlayerShip(settings, fallbackModel ? &*fallbackModel : nullptr);
    // Before the HUD: its rival indicator takes the rival when it starts.
    BuildRivalFromData(fallbackRegistry);

    engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
    engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
    auto& screens = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    BuildHudAndTutorial();
    // The pause panel: the HUD's pause button opens it over the run. Drawn over the HUD and
    // the tutorial; hidden until then, like every screen the manager holds.
    ui::ScreenCanvas pauseCanvas = ui::MakeScreenCanvas("SettingsCanvas", 20);
    Screen_Settings& pausePanel = BuildSettingsScreen(pauseCanvas);
    screens.uiScreens.emplace_back(pausePanel);
    pausePanel.Deactivate();
}

}  // namespace game::content
