#pragma once

#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Level data inside the user record; nothing reads it.
struct UserLevelData : ResponseMessage {
    int nLevel = 0;
    int nMapID = 0;
    int nCurrentStar = 0;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("nLevel", nLevel, FieldUse::Unused);
        f("nMapID", nMapID, FieldUse::Unused);
        f("nCurrentStar", nCurrentStar, FieldUse::Unused);
    }
};

}  // namespace game
