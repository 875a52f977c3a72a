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

bool ServerVariables::SetBaseApiURL(std::string_view url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    }
    const auto refuse = [&](const char* why) {
        engine::log::Error(std::string("ServerVariables: base address refused: ") + why);
        return false;
    };
    if (schemeEnd == 0) return refuse("it must start with http:// or https://");
    if (url.size() == schemeEnd || url[schemeEnd] == '/') return refuse("it names no host");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return refuse("it holds spaces or control characters");
        if (c == '?' || c == '#') return refuse("it holds a query or a fragment");
    }
    baseApiURL.assign(url);
    if (baseApiURL.back() != '/') baseApiURL.push_back('/');
    engine::log::Info("ServerVariables: base address " + baseApiURL);
    return true;
}

const std::string& ServerVariables::deviceIdentifier() {
    static const std::string identifier = fetchuniqueDeviceID();
    return identifier;
}

std::string ServerVariables::fetchuniqueDeviceID() {
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    engine::log::AddSecret(id);
    return id;
}

}  // namespace game
