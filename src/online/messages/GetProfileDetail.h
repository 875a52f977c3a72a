/*
 * Holds the decoded profile reply: VisitFields pairs each key with the member of the same name for
 * whatever visitor it is given, and only success is marked Required.
 */
#pragma once

#include <string>

#include "online/messages/ProfileUserInfo.h"
#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of "reqUserData" as UserProfileDetail reads it.
struct GetProfileDetail : ResponseMessage {
    int success = 0;
    ProfileUserInfo oUserInfo;
    std::string errormessage;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("oUserInfo", oUserInfo);
        f("errormessage", errormessage);
    }
};

}  // namespace game
