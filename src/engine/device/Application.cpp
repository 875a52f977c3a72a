#include "engine/device/Application.h"

#include "engine/core/App.h"
#include "engine/device/DeviceServices.h"
#include "engine/util/Log.h"

#ifndef ORVAN_VERSION
#define ORVAN_VERSION "0.0.0"
#endif

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The scheme as written (up to the first ':', at most 16 characters, anything unprintable shown
// as '?'), for a log line that must not carry the rest of a refused address.
std::string SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon).substr(0, 16));
    for (char& c : scheme)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return scheme;
}

}  // namespace

std::string Application::version() {
    return ORVAN_VERSION;
}

void Application::Quit() {
    log::Debug("Application quit requested");
    App::Current().RequestQuit();
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
    if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A host must follow: not an empty authority ("http:///etc/passwd").
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warning("OpenURL refused an address (scheme \"" + SchemeOf(url) +
                     "\"): only http, https and mailto addresses are opened");
        return false;
    }
    log::Debug("OpenURL " + std::string(url));
    DeviceServices::Current().OpenURL(std::string(url));
    return true;
}

NetworkReachability Application::internetReachability() {
    return DeviceServices::Current().Reachability();
}

}  // namespace engine
