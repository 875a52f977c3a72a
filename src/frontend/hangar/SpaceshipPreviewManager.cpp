/*
 * Puts one model per registry entry under the stand, switches off the parts that would animate or
 * drive it, and shows a ship by activating its model and deactivating the rest. Awake stores ship
 * 0 when no selection exists, so Start finds a value to read. Start must spawn before it enables,
 * because EnableShip only walks the list that SpawnShips filled.
 */
#include "frontend/hangar/SpaceshipPreviewManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/GameVariables.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "online/MasterDataHolder.h"

namespace game {

void SpaceshipPreviewManager::Awake() {
    Instance.reset(this);
    if (!engine::PlayerPrefs::HasKey(GameVariables::shipSelected)) {
        engine::PlayerPrefs::SetInt(GameVariables::shipSelected, 0);
        engine::log::Debug("Setting Selected because no key ShipSelected found");
    } else {
        engine::log::Debug("Ship Already Selected");
    }
}

void SpaceshipPreviewManager::Start() {
    SpawnShips();
    const int stored = engine::PlayerPrefs::GetInt(GameVariables::shipSelected, 0);
    // With three ships, a stored 2 is shown as it is, while a stored 5 or -1 becomes 0.
    EnableShip(ClampShip(stored, "the stored"));
}

int SpaceshipPreviewManager::ShipCount() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    return holder ? static_cast<int>(holder->Prefabs().SpaceshipInfo.size()) : 0;
}

int32_t SpaceshipPreviewManager::ClampShip(int32_t index, const char* what) {
    if (index >= 0 && index < ShipCount()) return index;
    engine::log::Warning(std::string("Hangar: ") + what + " ship " + std::to_string(index) +
                         " is not in the registry; showing ship 0");
    // With an empty registry every index ends here, so 0 is not proof that such a ship exists.
    return 0;
}

void SpaceshipPreviewManager::SpawnShips() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return;
    const auto& ships = holder->Prefabs().SpaceshipInfo;
    for (const auto& ship : ships) {
        engine::log::Debug("Spawning Ship");
        engine::GameObject& model = engine::Instantiate(ship.shipPrefab, displayPoint.get(), false);
        if (auto* animator = model.GetComponent<engine::Animator>()) animator->SetEnabled(false);
        if (auto* machine = model.GetComponent<SpaceshipStateManager>()) engine::Destroy(*machine);
        // Models start hidden, so none shows until EnableShip picks one.
        model.SetActive(false);
        // Registry order gives each model its position. The list is not cleared first, so a second
        // call would append another set behind the first.
        spaceShips.emplace_back(model);
    }
}

void SpaceshipPreviewManager::EnableShip(int shipIndex) {
    engine::log::Debug("Ship Index: " + std::to_string(shipIndex));
    for (size_t i = 0; i < spaceShips.size(); ++i)
        if (engine::GameObject* model = spaceShips[i].get())
            model->SetActive(static_cast<int>(i) == shipIndex);
}

}  // namespace game
