#pragma once

#include <string>
#include <vector>

#include "online/messages/OrvanLoginEntry.h"
#include "online/messages/ResponseMessage.h"
#include "online/messages/MessageReader.h"

namespace game {

/// The sign-in data of the device's account: the reply of "reqOrvanCommonLoginData",
/// "reqVerifyOtp", "reqOrvanCommonLogoutData" and of the avatar update. MasterDataHolder keeps the
/// last one as OrvanLoginData.
struct OrvanCommonLoginData : ResponseMessage {
    int success = 0;
    std::string errormessage;
    /// Not read.
    bool isOnline = false;
    /// Avatar and background numbers (0 = the defaults).
    int avatar_id = 0;
    int avatarbg_id = 0;
    /// Not read.
    int cups = 0;
    std::string user_id;
    std::string email;
    /// The account identifier; empty when no account is signed in on this device.
    std::string orvan_id;
    /// Not read.
    std::string message;
    /// Cleared in the held copy once a name is accepted.
    bool is_name_editable = false;
    /// True when a verified address belongs to an account that already existed.
    bool is_existing_ID = false;
    /// The accounts known for this device.
    std::vector<OrvanLoginEntry> Loginprofile_list;

    template <class Fields>
    void VisitFields(Fields& f) {
        f("success", success, FieldUse::Required);
        f("errormessage", errormessage);
        f("isOnline", isOnline, FieldUse::Unused);
        f("avatar_id", avatar_id);
        f("avatarbg_id", avatarbg_id);
        f("cups", cups, FieldUse::Unused);
        f("user_id", user_id);
        f("email", email);
        f("orvan_id", orvan_id);
        f("message", message, FieldUse::Unused);
        f("is_name_editable", is_name_editable);
        f("is_existing_ID", is_existing_ID);
        f("Loginprofile_list", Loginprofile_list);
    }
};

}  // namespace game
