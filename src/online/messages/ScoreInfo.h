#pragma once

#include "online/messages/ResponseMessage.h"

namespace game {

/// Inside the reply of a score or distance save; nothing reads it.
struct ScoreInfo : ResponseMessage {
    int nScore = 0;
    int nHighScore = 0;
    int nCoinEarned = 0;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("nScore", nScore);
        f("nHighScore", nHighScore);
        f("nCoinEarned", nCoinEarned);
    }
};

}  // namespace game
