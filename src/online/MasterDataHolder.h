#pragma once
// The app-wide holder of what several screens and the run share across scene loads: the ship and
// avatar registry, the last sign-in data reply, the guest flag, the leaderboard lists, a profile
// record and the scene the gameplay-loading scene is to load. It holds data only; screens write
// and read its fields directly.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/GamePrefabs.h"
#include "foundation/OrvanFlarnScene.h"
#include "online/messages/LeaderboardInfo.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/ProfileUserInfo.h"

namespace game {

class MasterDataHolder : public engine::Behaviour {
public:
    /// A tablet flag; nothing reads or writes it.
    bool isipad = false;
    /// The player chose to play as a guest on a device without stored accounts.
    bool isGuestLogin = false;
    /// The device account's sign-in data.
    OrvanCommonLoginData OrvanLoginData;
    /// The one live holder: the first that woke. Later ones destroy their own object.
    static inline engine::Ref<MasterDataHolder> Instance;
    /// Rows of the last leaderboard reply; the leaderboard screen fills and empties it.
    std::vector<LeaderboardInfo> leaderboardlist;
    /// Rows merged from pushed updates (OnLeaderBoardUpdate); emptied by the leaderboard screen.
    std::vector<LeaderboardInfo> leaderboardlistUpdated;
    /// A profile record; nothing writes or reads it.
    ProfileUserInfo profileuserinfo;
    /// The scene the gameplay-loading scene loads; the menu and the hangar set it to Gameplay.
    OrvanFlarnScene currentscene = OrvanFlarnScene::Gameplay;
    /// The ship, avatar and icon registry, set by the scene.
    GamePrefabs prefabs;

    const GamePrefabs& Prefabs() const { return prefabs; }

    void Awake() override;
};

}  // namespace game
