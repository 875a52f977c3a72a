/*
 * Wraps the outcome of a name change in a result code and error text.
 */
#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/UserUpdateResponse.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of "reqUserUpdate".
struct UserUpdate : ResponseMessage {
    int success = 0;
    std::string errormessage;
    UserUpdateResponse response;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("errormessage", errormessage);
        // When absent, readyToChange stays 0, so the name does not count as accepted.
        f("response", response);
    }
};

}  // namespace game
