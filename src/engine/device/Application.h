#pragma once
// The application as the game sees it: its version, quitting, opening web pages and mail, and
// whether the internet seems reachable. Device work goes through DeviceServices::Current(), so
// tests record instead of acting.

#include <string>
#include <string_view>

#include "engine/device/NetworkReachability.h"

namespace engine {

class Application {
public:
    Application() = delete;

    /// The build's version text (the project version, e.g. "0.1.0").
    static std::string version();

    /// Asks the current app to stop after this frame (App::RequestQuit).
    static void Quit();

    /// Opens `url` in the system browser or mail program. Only http, https and mailto
    /// addresses are opened; anything else (file:, javascript:, intent:, a bare path) is
    /// refused with a warning. True when the address was handed over.
    static bool OpenURL(std::string_view url);
    /// Whether OpenURL would hand `url` over: an http:// or https:// address with a host, or a
    /// mailto: address (scheme in any case), at most kMaxUrlLength bytes, without spaces or
    /// control characters.
    static bool IsOpenableUrl(std::string_view url);
    static constexpr size_t kMaxUrlLength = 4096;

    static NetworkReachability internetReachability();
};

}  // namespace engine
