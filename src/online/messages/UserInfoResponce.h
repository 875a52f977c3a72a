#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/UserInfo.h"

namespace game {

/// Reply of "reqUserData" as GetUserDetailsEmit reads it.
struct UserInfoResponce : ResponseMessage {
    int success = 0;
    std::string errormessage;
    UserInfo oUserInfo;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success);
        f("errormessage", errormessage);
        f("oUserInfo", oUserInfo);
    }
};

}  // namespace game
