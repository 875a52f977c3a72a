#pragma once
// The envelope of every REST reply: a code, the typed payload and a text nothing reads.

#include <string>
#include "online/messages/MessageReader.h"

namespace game {

template <class T>
struct ServerResponse {
    /// 1 is success; any other value is the failure code passed to the caller.
    int responseCode = 0;
    /// The payload (LoginData for the device sign-in).
    T responseMsg{};
    /// Not read.
    std::string responseInfo;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("responseCode", responseCode, FieldUse::Required);
        f("responseMsg", responseMsg, FieldUse::Required);
        f("responseInfo", responseInfo, FieldUse::Unused);
    }
};

}  // namespace game
