#pragma once

#include <string>

#include "online/messages/ResponseMessage.h"
#include "online/messages/ScoreInfo.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Reply of "reqSaveScore", for the score save and the distance save alike.
struct ScoreDetail : ResponseMessage {
    int success = 0;
    ScoreInfo response;
    std::string errormessage;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("response", response, FieldUse::Unused);
        f("errormessage", errormessage);
    }
};

}  // namespace game
