#pragma once
// The back end's settings and the constants of its protocol.
//
// baseApiURL is where the REST paths and "socket.io/" are appended (with no separator). It
// defaults to the development back end on this machine; the executable's --server flag replaces
// it through SetBaseApiURL before the first scene loads.

#include <string>
#include <string_view>

namespace game {

class ServerVariables {
public:
    ServerVariables() = delete;

    /// The base address, always ending in "/".
    static inline std::string baseApiURL = "http://127.0.0.1:3000/";
    /// Replaces baseApiURL. Refuses (logged, nothing changed) what RefusalOf refuses; adds the
    /// final "/" when it is missing.
    static bool SetBaseApiURL(std::string_view url);
    /// Why `url` cannot be a base address, or empty when it can: it must be http:// or https://
    /// with a host, a port (when one is written) from 1 to 65535, and no query, fragment, spaces
    /// or control characters.
    static std::string RefusalOf(std::string_view url);

    /// An application key and a key parameter that no request sends; settings without a value.
    static inline std::string appKey;
    static inline int paramAppKey = 0;

    /// The device's unique identifier, read from the device on the first call and kept for the
    /// rest of the run. Every request that identifies the device sends it as "sDeviceToken".
    static const std::string& deviceIdentifier();
    /// The device's unique identifier, read anew.
    static std::string fetchuniqueDeviceID();

    // ---- Sign-in kinds.
    static constexpr int LOGIN_FACEBOOK = 1;
    static constexpr int LOGIN_GOOGLE = 2;
    static constexpr int LOGIN_GAMECENTRE = 3;
    static constexpr int LOGIN_EMAIL = 4;

    // ---- Response codes. The game tells only RESPONSE_SUCCESS apart; every other value is passed
    // on to the caller as a failure code.
    static constexpr int RESPONSE_SUCCESS = 1;
    static constexpr int RESPONSE_INVALID_TOKEN = 204;
    static constexpr int RESPONSE_ID_PASS_MATCH_INCORRECT = 231;
    static constexpr int RESPONSE_NOT_ENOUGH_COINS = 244;
    static constexpr int RESPONSE_NOT_ENOUGH_INVENTORY = 248;
    static constexpr int RESPONSE_USER_BLOCKED = 249;
    static constexpr int RESPONSE_CURRENT_USER_NOT_IN_RAGE = 253;
    static constexpr int RESPONSE_OTHER_USER_RECOVERING = 254;
    static constexpr int RESPONSE_OTHER_USER_CAMOUFLAGE_ACTIVE = 255;
    static constexpr int RESPONSE_OTHER_USER_BLOCKED = 257;

    // ---- Failure codes made on this side, never sent by the back end.
    /// A REST request got no HTTP reply at all.
    static constexpr int RESPONSE_NO_RESPONSE = 400;
    /// A reply that could not be read (not JSON, a field of the wrong kind or out of range) or
    /// a sign-in reply without a user identifier or token: it reads as defaults, code 0.
    static constexpr int RESPONSE_UNREADABLE = 0;
    /// A socket request that got no acknowledgement within the request time-out.
    static constexpr int RESPONSE_REQUEST_TIMEOUT = 408;
    /// A socket request made with no connected socket, or whose connection ended before the
    /// acknowledgement came.
    static constexpr int RESPONSE_NOT_CONNECTED = 503;

    // ---- Invitations, rooms and picture sources; nothing uses them.
    static constexpr int INVITE_ROOM_TYPE = 2;
    static constexpr int INVITE_ACCEPT = 4;
    static constexpr int INVALID_INVITE_TOKEN = 243;
    static constexpr int INVITE_EXHAUSTED = 244;
    static constexpr int FRIENDLYBATTLE_ROOM_TYPE = 3;
    static constexpr int FRIENDLYBATTLE_TOKEN = 243;
    static constexpr int KINGDOM_ACCEPTED = 5;
    static constexpr int KINGDOM_REJECTED = 6;
    static constexpr int KINGDOM_NOTAVAILABLE = 6;
    static constexpr int PIC_AVATAR = 1;
    static constexpr int PIC_GALLERY = 2;

    // ---- REST paths relative to baseApiURL. Only apiUserLogin is requested.
    static constexpr const char* apiUserLogin = "user/login";
    static constexpr const char* apiGuestlogin = "login/guest";
    static constexpr const char* apiEmailVerify = "auth/login/otp";
    static constexpr const char* apiOTPVerify = "auth/login/otp/verify";
};

}  // namespace game
