/*
 * Splits an absolute address into its parts and builds from them the texts a request needs.
 * ParseUrl cuts from the outside in: scheme, fragment, authority against path and query, then host
 * against port, and the first failing check ends it with a reason. It fills in the default port
 * and a "/" path, so Target() and HostHeader() need nothing but the stored fields. The encoding
 * functions work byte by byte.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace engine::net {
namespace {

bool Fail(std::string* error, const char* message) {
    if (error) *error = message;
    return false;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Expects a lower-case scheme. ParseUrl fills in a missing port from here and HostHeader() leaves
// out the same value, so both must keep using this one function.
std::uint16_t DefaultPort(const std::string& scheme) {
    return (scheme == "https" || scheme == "wss") ? 443 : 80;
}

// ASCII only, whatever locale the game has set.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Non-ASCII letters are refused, so an international name has to arrive in its "xn--" form.
bool IsHostChar(char c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string Url::Target() const {
    std::string target = path.empty() ? "/" : path;
    if (!query.empty()) target += "?" + query;
    return target;
}

std::string Url::HostHeader() const {
    // ParseUrl lets a colon into the host only for a bracketed IPv6 address, so a colon is enough
    // to tell. With https, host "::1" and port 8443 give "[::1]:8443", and port 443 gives "[::1]".
    std::string header = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != DefaultPort(scheme)) header += ":" + std::to_string(port);
    return header;
}

std::optional<Url> ParseUrl(std::string_view text, std::string* error) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            Fail(error, "address contains a space or control character");
            return std::nullopt;
        }
    }
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        Fail(error, "address has no scheme");
        return std::nullopt;
    }
    Url url;
    url.scheme = Lower(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" &&
        url.scheme != "wss") {
        Fail(error, "address scheme is not http, https, ws or wss");
        return std::nullopt;
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so that a "/" or "?" inside it is not taken for the path or query.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // Only the authority is searched, so "@" stays allowed in the path and query.
    if (authority.find('@') != std::string_view::npos) {
        Fail(error, "credentials in the address are not supported");
        return std::nullopt;
    }

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            Fail(error, "unterminated IPv6 address");
            return std::nullopt;
        }
        // For "[::1]:80" the bracket closes at 4, so three characters from 1 on give "::1".
        url.host = std::string(authority.substr(1, close - 1));
        const bool hexOrColon = std::all_of(url.host.begin(), url.host.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
        if (url.host.empty() || !hexOrColon) {
            Fail(error, "bad IPv6 address");
            return std::nullopt;
        }
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Fail(error, "unexpected text after the IPv6 address");
                return std::nullopt;
            }
            portText = after.substr(1);
            if (portText.empty()) {
                Fail(error, "empty port");
                return std::nullopt;
            }
        }
    } else {
        // An IPv6 address without brackets fails further down: "fe80::1" splits into host "fe80"
        // and port ":1", which is not all digits.
        const size_t colon = authority.find(':');
        url.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) {
                Fail(error, "empty port");
                return std::nullopt;
            }
        }
        if (url.host.empty() || !std::all_of(url.host.begin(), url.host.end(), IsHostChar)) {
            Fail(error, "missing or bad host name");
            return std::nullopt;
        }
    }

    url.port = DefaultPort(url.scheme);
    if (!portText.empty()) {
        // At most five digits reach stoul, so it can neither throw nor overflow. Leading zeros
        // count: "00080" is port 80, "000080" is refused.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            Fail(error, "bad port");
            return std::nullopt;
        }
        const unsigned long port = std::stoul(std::string(portText));
        // Must come before the narrowing cast, which would turn 70000 into 4464.
        if (port == 0 || port > 65535) {
            Fail(error, "port out of range");
            return std::nullopt;
        }
        url.port = static_cast<std::uint16_t>(port);
    }

    // Only the first "?" splits: "/a?b?c" has path "/a" and query "b?c".
    const size_t question = pathAndQuery.find('?');
    url.path = std::string(pathAndQuery.substr(0, question));
    if (url.path.empty()) url.path = "/";
    if (question != std::string_view::npos) {
        url.query = std::string(pathAndQuery.substr(question + 1));
    }
    return url;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The unsigned byte keeps both table indexes within 0 to 15; 0xE9 becomes "%E9".
        // Multi-byte UTF-8 characters are written as one escape per byte.
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

std::string EncodeKeyValues(const KeyValues& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        // Each pair adds at least "=", so the text is empty only before the first pair, even when
        // a key and its value are empty.
        if (!out.empty()) out += '&';
        out += PercentEncode(key);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace engine::net
