#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"

namespace game {

/// The short user record of the profile request; also the type of MasterDataHolder's profile.
struct ProfileUserInfo : ResponseMessage {
    std::string _id;
    std::string sUid;
    std::string sName;
    int nScore = 0;
    int nHighScore = 0;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("_id", _id);
        f("sUid", sUid);
        f("sName", sName);
        f("nScore", nScore);
        f("nHighScore", nHighScore);
    }
};

}  // namespace game
