#pragma once
// What the game asks of the device beyond the window: opening web pages and mail, the network
// state and vibration. One implementation is installed for the process: the program's main
// installs PosixDeviceServices; with none installed (tests, headless runs) every call goes to
// the current app's RecordingDeviceServices, which acts on nothing and records everything, and
// which starts afresh with every app.

#include <memory>
#include <string>

#include "engine/device/NetworkReachability.h"

namespace engine {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    /// Hands an address that passed Application::IsOpenableUrl to the system's opener.
    virtual void OpenURL(const std::string& url) = 0;
    virtual NetworkReachability Reachability() = 0;
    virtual void Vibrate() = 0;

    /// Installs the process's implementation; nullptr goes back to the per-app recorder.
    static void Install(std::unique_ptr<DeviceServices> services);
    /// The installed implementation, or the current app's recorder (a process-wide recorder
    /// while no app exists).
    static DeviceServices& Current();
};

}  // namespace engine
