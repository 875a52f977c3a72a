#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
        f("response", response);
        f("success", success);
        f("errormessage", errormessage);
    }
};

}  // namespace game
