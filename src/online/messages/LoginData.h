#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Payload of the REST device sign-in; both values become the socket's query parameters.
struct LoginData : ResponseMessage {
    /// The user identifier.
    std::string iUserId;
    /// The access token. A secret: registered with the log when received.
    std::string sAuthToken;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("iUserId", iUserId, FieldUse::Required);
        f("sAuthToken", sAuthToken, FieldUse::Required);
    }
};

}  // namespace game
