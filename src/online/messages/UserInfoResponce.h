/*
 * Couples a result code and error text with the full user record.
 */
#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/UserInfo.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of "reqUserData" as GetUserDetailsEmit reads it.
struct UserInfoResponce : ResponseMessage {
    int success = 0;
    std::string errormessage;
    UserInfo oUserInfo;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("errormessage", errormessage);
        // Without this key the reading still succeeds: the path is listed as missing and the
        // record keeps its defaults.
        f("oUserInfo", oUserInfo, FieldUse::Required);
    }
};

}  // namespace game
