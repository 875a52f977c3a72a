/*
 * Swaps the chosen ship's model and tuning onto the player ship during Awake. The stored selection
 * is checked against the registry, then the template is instantiated under the holder, the
 * animator is linked, the tuning is copied and the result is logged. An early return leaves the
 * ship's existing settings as they were.
 */
#include "gameplay/ships/PlayerModelChanger.h"

#include <cstdio>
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

std::string PlayerModelChanger::TuningLine(int ship, const std::string& name,
                                           const PlayerSettings& s) {
    char text[320];
    // The output is limited to the buffer, so a very long ship name cuts off the end of the line
    // instead of overrunning it.
    std::snprintf(text, sizeof text,
                  "Run ship %d (%s): forwardSpeed %g, maxSpeed %g, strafeSpeed %g, "
                  "dashRollForce %g, fireRate %g, fireDuration %g, initBurnOut %d, "
                  "burnOutRate %d, heartValue %d",
                  ship, name.c_str(), static_cast<double>(s.forwardSpeed),
                  static_cast<double>(s.maxSpeed), static_cast<double>(s.strafeSpeed),
                  static_cast<double>(s.dashRollForce), static_cast<double>(s.fireRate),
                  static_cast<double>(s.fireDuration), s.initBurnOut, s.burnOutRate,
                  s.heartValue);
    return text;
}

int PlayerModelChanger::ResolveShip(const GamePrefabs& registry, int selected) {
    const int count = static_cast<int>(registry.SpaceshipInfo.size());
    // With 5 ships, 4 is kept, while 5 and -1 both give 0. An empty registry would also give 0, so
    // callers must rule that out first, as Awake does.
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
    // Leaving before the tuning is copied keeps model and settings matched: without a template
    // neither changes.
    if (!prefab) return;
    engine::Transform* holderTransform = spaceshipModelsHolder.get();
    engine::GameObject& model = engine::Instantiate(*prefab, holderTransform, true);
    ship->anim.reset(model.GetComponent<engine::Animator>());
    // A ship without tuning gets the new model but keeps its present settings, and those are the
    // values logged below.
    if (const PlayerSettings* stats = registry.GetSpaceShipStats(selected)) ship->settings = *stats;
    const std::string* name = registry.GetSpaceShipName(selected);
    engine::log::Info(TuningLine(selected, name ? *name : std::string(), ship->settings));
}

}  // namespace game
