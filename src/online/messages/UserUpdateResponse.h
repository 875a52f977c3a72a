#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"

namespace game {

/// The outcome of a user-name change.
struct UserUpdateResponse : ResponseMessage {
    std::string sName;
    /// The message shown to the user.
    std::string sMsgShow;
    /// 1 when the new name was accepted.
    int readyToChange = 0;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("sName", sName);
        f("sMsgShow", sMsgShow);
        f("readyToChange", readyToChange);
    }
};

}  // namespace game
