#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/UserLevelData.h"
#include "online/messages/MessageReader.h"

namespace game {

/// The signed-in user's server record, held by RestAPIManager as restUserInfo. Fields marked
/// "not read" travel with the record but no part of the game looks at them.
struct UserInfo : ResponseMessage {
    /// The record's identifier; not read.
    std::string _id;
    /// The user's identifier as leaderboard rows carry it (marks the player's own row).
    std::string sUid;
    /// The device the record belongs to; not read. A secret: the log masks it.
    std::string sDeviceToken;
    /// The account's e-mail address; not read.
    std::string sEmail;
    /// The account identifier; not read.
    std::string sOrvanId;
    /// The user name; replaced on "RefreshPlayerName".
    std::string sName;
    /// Avatar and avatar background numbers; replaced by the avatar screen after a change.
    int nAvatarId = 0;
    int nAvatarBg = 0;
    UserLevelData oUserLevelData;
    int nMaxLevel = 0;
    /// Score of the last saved run; replaced on "RefreshPlayerScore".
    int nScore = 0;
    /// Best score; replaced on "RefreshPlayerHighScore".
    int nHighScore = 0;
    /// Distance of the last saved run in world units (shown / 1000 as km); replaced on
    /// "RefreshPlayerDistance".
    int nDistance = 0;
    int nEnergy = 0;
    int nGems = 0;
    int nGold = 0;
    bool bMaintainanceOn = false;
    std::string sIosAppMajorVersion;
    std::string sAndroidAppMajorVersion;
    std::string sIosAppMinorVersion;
    std::string sAndroidAppMinorVersion;
    bool bAndroidUpdate = false;
    bool bIosUpdate = false;
    std::string sAndroidUpdateUrl;
    std::string sIosUpdateUrl;
    std::string sDeletionLink;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("_id", _id, FieldUse::Unused);
        f("sUid", sUid);
        f("sDeviceToken", sDeviceToken, FieldUse::Unused);
        f("sEmail", sEmail, FieldUse::Unused);
        f("sOrvanId", sOrvanId, FieldUse::Unused);
        f("sName", sName);
        f("nAvatarId", nAvatarId);
        f("nAvatarBg", nAvatarBg);
        f("oUserLevelData", oUserLevelData, FieldUse::Unused);
        f("nMaxLevel", nMaxLevel, FieldUse::Unused);
        f("nScore", nScore);
        f("nHighScore", nHighScore);
        f("nDistance", nDistance);
        f("nEnergy", nEnergy, FieldUse::Unused);
        f("nGems", nGems, FieldUse::Unused);
        f("nGold", nGold, FieldUse::Unused);
        f("bMaintainanceOn", bMaintainanceOn, FieldUse::Unused);
        f("sIosAppMajorVersion", sIosAppMajorVersion, FieldUse::Unused);
        f("sAndroidAppMajorVersion", sAndroidAppMajorVersion, FieldUse::Unused);
        f("sIosAppMinorVersion", sIosAppMinorVersion, FieldUse::Unused);
        f("sAndroidAppMinorVersion", sAndroidAppMinorVersion, FieldUse::Unused);
        f("bAndroidUpdate", bAndroidUpdate, FieldUse::Unused);
        f("bIosUpdate", bIosUpdate, FieldUse::Unused);
        f("sAndroidUpdateUrl", sAndroidUpdateUrl, FieldUse::Unused);
        f("sIosUpdateUrl", sIosUpdateUrl, FieldUse::Unused);
        f("sDeletionLink", sDeletionLink, FieldUse::Unused);
    }
};

}  // namespace game
