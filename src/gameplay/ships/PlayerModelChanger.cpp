#include "gameplay/ships/PlayerModelChanger.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/GamePrefabs.h"
#include "online/MasterDataHolder.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace game {

int PlayerModelChanger::ResolveShip(const GamePrefabs& registry, int selected) {
    const int count = static_cast<int>(registry.SpaceshipInfo.size());
    if (selected >= 0 && selected < count) return selected;
    engine::log::Warning("PlayerModelChanger: no ship " + std::to_string(selected) +
                         " in the registry, flying ship 0");
    return 0;
}

void PlayerModelChanger::Awake() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    PlayableSpaceship* ship = character.get();
    if (!holder || !ship) return;
    const GamePrefabs& registry = holder->Prefabs();
    if (registry.SpaceshipInfo.empty()) return;
    const int selected = ResolveShip(registry, engine::PlayerPrefs::GetInt("shipSelected", 0));
    const engine::Prefab* prefab = registry.GetSpaceShipPrefab(selected);
    if (!prefab) return;
    engine::Transform* holderTransform = spaceshipModelsHolder.get();
    engine::GameObject& model = engine::Instantiate(*prefab, holderTransform, true);
    ship->anim.reset(model.GetComponent<engine::Animator>());
    if (const PlayerSettings* stats = registry.GetSpaceShipStats(selected)) ship->settings = *stats;
}

}  // namespace game
