#pragma once

#include <string>

#include <nlohmann/json.hpp>
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of the requests whose success carries no data ("reqAddEmail", the name and sign-in
/// status updates); also what the "Error_Server" event carries.
struct GenericSocketResponse {
    /// Any JSON value; not read.
    nlohmann::json response;
    int success = 0;
    std::string errormessage;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("response", response, FieldUse::Unused);
        f("success", success, FieldUse::Required);
        f("errormessage", errormessage);
    }
};

}  // namespace game
