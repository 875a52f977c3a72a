#pragma once

#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// Inside the reply of a score or distance save; nothing reads it.
struct ScoreInfo : ResponseMessage {
    int nScore = 0;
    int nHighScore = 0;
    int nCoinEarned = 0;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("nScore", nScore, FieldUse::Unused);
        f("nHighScore", nHighScore, FieldUse::Unused);
        f("nCoinEarned", nCoinEarned, FieldUse::Unused);
    }
};

}  // namespace game
