#pragma once

namespace game {

/// Names of the socket events. Only the requests of the socket request objects and the pushed
/// "leaderboardupdate" are used; the rest name features the game does not have.
class SocketEvents {
public:
    SocketEvents() = delete;

    static constexpr const char* reqOrvanCommonLoginData = "reqOrvanCommonLoginData";
    static constexpr const char* reqOrvanCommonLogoutData = "reqOrvanCommonLogoutData";
    static constexpr const char* reqAddEmail = "reqAddEmail";
    static constexpr const char* reqVerifyOtp = "reqVerifyOtp";
    static constexpr const char* reqUpdateOrvanData = "reqUpdateOrvanData";
    static constexpr const char* reqUserData = "reqUserData";
    /// The profile request goes out under the same event as the user details.
    static constexpr const char* reqGetProfileDetails = "reqUserData";
    static constexpr const char* reqUserUpdate = "reqUserUpdate";
    static constexpr const char* reqLeaderboardDetail = "reqLeaderBoard";
    static constexpr const char* reqSaveScore = "reqSaveScore";
    /// Not sent: the distance save goes out as reqSaveScore with "nDistance".
    static constexpr const char* reqSaveDistance = "reqSaveDistance";
    /// Pushed by the server; listened to.
    static constexpr const char* reqLeaderboardUpdate = "leaderboardupdate";
    static constexpr const char* reqMatchMaking = "reqMatchMaking";
    static constexpr const char* reqSaveResult = "reqSaveResult";
    static constexpr const char* resAuth = "resAuth";
    static constexpr const char* resChatUpdated = "chat";
    static constexpr const char* resFriendlyBattleAccepted = "friendlyBattleAccepted";
    static constexpr const char* resNotifications = "notification";
    /// No handler is registered for it.
    static constexpr const char* resDuplicateAlert = "resDuplicateAlert";
    static constexpr const char* resNotificationscount = "notificationsStats";
    static constexpr const char* resKingdomInfoUpdated = "kingdomUpdate";
    static constexpr const char* resSeasonchange = "seasonChange";
    static constexpr const char* resKingdomUsersUpdated = "kingdomUsersUpdated";
    static constexpr const char* resInviteOpened = "inviteOpened";
    static constexpr const char* resInviteAccepted = "inviteAccepted";
    static constexpr const char* resInviteCanceled = "inviteRejected";
};

}  // namespace game
