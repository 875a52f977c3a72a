/*
 * Maps each NetworkReachability value to fixed text in static storage, so callers never free it.
 */
#include "engine/device/NetworkReachability.h"

namespace engine {

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "NotReachable";
}

}  // namespace engine
