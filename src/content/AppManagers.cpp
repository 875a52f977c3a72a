/*
 * Creates the app-wide manager objects first and reads the ship registry last, so a registry that
 * cannot be read leaves the managers standing. The loaded registry is handed over through the
 * MasterDataHolder that sits beside RestAPIManager on one object.
 */
#include "content/AppManagers.h"

#include <optional>
#include <string>

#include "content/ShipContent.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"
#include "foundation/FrameRateManager.h"
#include "gameplay/ScoreManager.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game::content {

bool BuildAppManagers() {
    // Made now rather than by the first vibration, which comes in the middle of a run.
    engine::DeviceServices::Current();
    engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    engine::GameObject& module = engine::GameObject::Create("RestAPIModule");
    module.AddComponent<RestAPIManager>();
    auto& holder = module.AddComponent<MasterDataHolder>();
    engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
    engine::GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
    if (withFramePacing)
        engine::GameObject::Create("FrameRateManager").AddComponent<FrameRateManager>();

    std::string error;
    std::optional<GamePrefabs> registry = ShipContent::LoadRegistry(error);
    // On failure holder.prefabs stays as constructed, with no ships, so a reader has to test
    // SpaceshipInfo for empty before taking front(), as BuildGameplayScene does.
    if (!registry) {
        engine::log::Error(error);
        return false;
    }
    holder.prefabs = std::move(*registry);
    return true;
}

}  // namespace game::content
