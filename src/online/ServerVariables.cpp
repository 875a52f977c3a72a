/*
 * Checks and stores the base address of the REST requests and supplies the device identifier.
 * SetBaseApiURL changes the address only after RefusalOf finds nothing against it, and adds the
 * closing slash that joining it with a request's path relies on. deviceIdentifier fetches its
 * value on first use and keeps it for the life of the process.
 */
#include "online/ServerVariables.h"

#include <cctype>
#include <optional>

#include "engine/device/SystemInfo.h"
#include "engine/util/Log.h"

namespace game {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string ServerVariables::RefusalOf(std::string_view url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    }
    if (schemeEnd == 0) return "it must start with http:// or https://";
    // The length is tested first, so the index just past the scheme is within the text.
    if (url.size() == schemeEnd || url[schemeEnd] == '/') return "it names no host";
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "it holds spaces or control characters";
        if (c == '?' || c == '#') return "it holds a query or a fragment";
    }
    // The port, when one is written, follows the last ':' of the authority (after the closing
    // bracket of an IPv6 literal).
    const std::string_view authority = url.substr(schemeEnd, url.find('/', schemeEnd) - schemeEnd);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        const std::string_view port = authority.substr(colon + 1);
        // At most five digits keep value at 99999 or below, so the sum below cannot overflow.
        if (port.empty() || port.size() > 5) return "its port must be a number from 1 to 65535";
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return "its port must be a number from 1 to 65535";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "its port must be a number from 1 to 65535";
        if (colon == 0) return "it names no host";
    }
    return {};
}

bool ServerVariables::SetBaseApiURL(std::string_view url) {
    const std::string why = RefusalOf(url);
    if (!why.empty()) {
        engine::log::Error("ServerVariables: base address refused: " + why);
        return false;
    }
    baseApiURL.assign(url);
    if (baseApiURL.back() != '/') baseApiURL.push_back('/');
    engine::log::Debug("ServerVariables: base address " + baseApiURL);
    return true;
}

const std::string& ServerVariables::deviceIdentifier() {
    static const std::string identifier = fetchuniqueDeviceID();
    return identifier;
}

std::string ServerVariables::fetchuniqueDeviceID() {
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    // Registered before the return, so the log knows the identifier before a caller holds it.
    engine::log::AddSecret(id);
    return id;
}

}  // namespace game
