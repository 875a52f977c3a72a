#pragma once

#include <string>
#include "online/messages/MessageReader.h"

namespace game {

/// One account known for this device (a row of "Loginprofile_list"); the fields mean what the
/// same keys of OrvanCommonLoginData mean.
struct OrvanLoginEntry {
    bool isOnline = false;
    int avatar_id = 0;
    int avatarbg_id = 0;
    int cups = 0;
    std::string user_id;
    std::string email;
    std::string orvan_id;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("isOnline", isOnline, FieldUse::Unused);
        f("avatar_id", avatar_id);
        f("avatarbg_id", avatarbg_id);
        f("cups", cups, FieldUse::Unused);
        f("user_id", user_id);
        f("email", email);
        f("orvan_id", orvan_id);
    }
};

}  // namespace game
