#pragma once

namespace engine {

/// How the device could reach the internet right now, as far as it can tell without trying.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
const char* ToString(NetworkReachability reachability);

}  // namespace engine
