#pragma once
// Names of the events on the process-wide event broadcaster (engine::EventBroadcaster). Every
// publication in the game is made with Broadcast (no listener required).
//
// Argument types, which the broadcaster checks exactly:
//   updateScore, updateBurnOut                         bool
//   userLoginSuccess                                   float
//   refreshPlayerScore, refreshPlayerHighScore,
//   refreshPlayerDistance                              int
//   refreshPlayerName                                  std::string
//   onLeaderboardListUpdate                            the list of leaderboard rows
//   Error_Server                                       any object (a socket reply is expected)
// The remaining names are declared for features the game does not have; nothing publishes or
// hears them.

namespace game {

class EventVariables {
public:
    EventVariables() = delete;

    static constexpr const char* userLoginSuccess = "UserLoginSuccess";
    static constexpr const char* refreshPlayerName = "RefreshPlayerName";
    static constexpr const char* refreshPlayerScore = "RefreshPlayerScore";
    static constexpr const char* refreshPlayerHighScore = "RefreshPlayerHighScore";
    static constexpr const char* refreshPlayerDistance = "RefreshPlayerDistance";
    static constexpr const char* onLeaderboardListUpdate = "onLeaderboardUpdated";
    static constexpr const char* updateBurnOut = "updateBurnOut";
    static constexpr const char* updateScore = "updateScore";
    static constexpr const char* Error_Server = "Error_Server";

    static constexpr const char* spawnProjectile = "SpawnProjectile";
    static constexpr const char* refreshTiles = "RefreshTiles";
    static constexpr const char* userDataSuccess = "UserDataSuccess";
    static constexpr const char* refreshPlayerInfo = "RefreshPlayerInfo";
    static constexpr const char* refreshPlayerLevel = "RefreshPlayerLevel";
    static constexpr const char* linkingSuccess = "LinkingSuccess";
    static constexpr const char* setFBProfilePic = "SetFBProfilePic";
    static constexpr const char* destroyBuilding = "DestroyBuilding";
    static constexpr const char* refreshTarget = "RefreshTarget";
    static constexpr const char* refreshPlayerGender = "RefreshPlayerGender";
    static constexpr const char* tutorialStateD = "TutorialStateD";
    static constexpr const char* tutorialStateI = "TutorialStateI";
    static constexpr const char* showNotEnoughMana = "ShowNotEnoughMana";
    static constexpr const char* returnCardToSlot = "ReturnCardToSlot";
    static constexpr const char* socketConnected = "socketConnected";
    static constexpr const char* socketDisconnected = "socketDisconnected";
    static constexpr const char* matchFound = "matchFound";
    static constexpr const char* onKingdomChatUpdated = "onKingdomChatUpdated";
    static constexpr const char* onKingdomFriendlyBattleConnect = "onKingdomFriendlyBattleConnect";
    static constexpr const char* onKingdomInfoUpdated = "onKingdomInfoUpdated";
    static constexpr const char* onKingdomUsersUpdated = "onKingdomUsersUpdated";
    static constexpr const char* onNotificationsUpdated = "onNotificationsUpdated";
    static constexpr const char* onDuplicateAlert = "onDuplicateAlert";
    static constexpr const char* NotificationscountUpdated = "onNotificationscountUpdated";
    static constexpr const char* onInviteBattleAccepted = "onInviteBattleAccepted";
    static constexpr const char* onInviteBattleCanceled = "onInviteBattleCanceled";
    static constexpr const char* onInviteBattleOpened = "onInviteBattleOpened";
    static constexpr const char* onUserLevelUp = "onUserLevelUp";
    static constexpr const char* burnOUTMeter = "burnOUTMeter";
    static constexpr const char* livesOut = "livesOut";
    static constexpr const char* ScoreInc = "ScoreInc";
    static constexpr const char* ProfileDataSynced = "ProfileDataSynced";
};

}  // namespace game
