#pragma once
// Form POST over HTTP and HTTPS. Replies arrive through a callback run inside
// engine::net::Poll(), i.e. on the frame thread; never from inside Post() itself.
//
//     engine::net::Http::Post(baseUrl + "user/login", {{"sDeviceToken", deviceId}},
//         [](const engine::net::HttpResult& result) {
//             if (!result.responded) { /* refused, reset, timed out, bad TLS */ }
//             else if (result.status == 200) { /* result.body */ }
//         });

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/Url.h"

namespace engine::net {

/// The outcome of one request.
struct HttpResult {
    /// False when no HTTP reply came: bad address, name not resolved, connection refused or
    /// reset, a time-out, a TLS failure (including a certificate that does not verify), or a
    /// reply that could not be read or was too large.
    bool responded = false;
    int status = 0;     ///< The HTTP status when responded.
    std::string body;   ///< The body text as received when responded (any status).
    std::string error;  ///< Why nothing usable came, when not responded.
    /// Not responded because a time-out ran out; `timeout` is the limit that did.
    bool timedOut = false;
    std::chrono::milliseconds timeout{0};
};

struct HttpOptions {
    /// Name resolution, TCP connection and TLS handshake together.
    std::chrono::milliseconds connectTimeout{10000};
    /// The whole request, from Post() to the last byte of the reply.
    std::chrono::milliseconds totalTimeout{20000};
    /// Longest reply body accepted; a longer one is "no response".
    std::size_t maxReplyBytes = 4 * 1024 * 1024;
};

/// One-shot HTTP requests. https verifies the server's certificate against the system's
/// trusted authorities (OpenSSL's default paths) and checks that it names the host.
class Http {
public:
    using Callback = std::function<void(const HttpResult&)>;
    using RequestId = std::uint64_t;

    /// POSTs `fields` as an application/x-www-form-urlencoded body (every key and value
    /// percent-encoded, in the given order) to `url`, an http or https address. `done` runs
    /// exactly once, inside a later Poll(), unless the request is cancelled first.
    static RequestId Post(std::string_view url, const KeyValues& fields, Callback done,
                          const HttpOptions& options = {});

    /// Abandons a request: its connection closes and its callback never runs. Unknown or
    /// finished requests are ignored.
    static void Cancel(RequestId id);
};

}  // namespace engine::net
