#pragma once
// The device of tests and headless runs: opens nothing, vibrates nothing, reports whatever
// network state the test sets, and records every request.

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/device/DeviceServices.h"

namespace engine {

class RecordingDeviceServices : public DeviceServices, public Service {
public:
    /// The current app's recorder (made on first use).
    static RecordingDeviceServices& Current();

    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    NetworkReachability Reachability() override { return reachability; }
    void Vibrate() override { ++vibrations; }

    /// What Reachability() reports; a test changes it to simulate losing the network.
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    /// Every address handed over, in order.
    std::vector<std::string> openedUrls;
    int vibrations = 0;
};

}  // namespace engine
