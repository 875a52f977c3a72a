#pragma once
// Addresses and the percent-encoding of form fields and query parameters. Pure functions, no
// I/O, so they can be tested and fuzzed on their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

/// Named text values in the order they go on the wire (form fields, query parameters).
using KeyValues = std::vector<std::pair<std::string, std::string>>;

/// An absolute http, https, ws or wss address taken apart.
struct Url {
    std::string scheme;      ///< Lower case: "http", "https", "ws" or "wss".
    std::string host;        ///< Host name or address; an IPv6 literal keeps no brackets.
    std::uint16_t port = 0;  ///< The explicit port, or the scheme's default (80 or 443).
    std::string path;        ///< Starts with "/"; "/" when the address has none.
    std::string query;       ///< The text after "?", without it; empty when there is none.

    /// True for https and wss, which need TLS.
    bool Secure() const { return scheme == "https" || scheme == "wss"; }
    /// The request target: path, then "?" and the query when there is one.
    std::string Target() const;
    /// The value of the Host header: the host (bracketed when IPv6), with ":port" unless the
    /// port is the scheme's default.
    std::string HostHeader() const;
};

/// Takes an absolute address apart. Returns nothing (and sets `error` when given) for another
/// scheme, a missing host, a bad port, user credentials in the address, or any space or
/// control character, which could otherwise end up inside a request line or header.
std::optional<Url> ParseUrl(std::string_view text, std::string* error = nullptr);

/// Percent-encodes every byte except the unreserved letters, digits, "-", ".", "_" and "~",
/// with upper-case hex digits ("a b&c" gives "a%20b%26c").
std::string PercentEncode(std::string_view text);

/// "key=value" pairs joined by "&", every key and value percent-encoded, in the given order:
/// the body of an application/x-www-form-urlencoded POST and the text of a query.
std::string EncodeKeyValues(const KeyValues& values);

}  // namespace engine::net
