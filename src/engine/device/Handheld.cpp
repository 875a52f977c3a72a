/*
 * Passes a vibration request on to whichever DeviceServices is current at the call.
 */
#include "engine/device/Handheld.h"

#include "engine/device/DeviceServices.h"

namespace engine {

void Handheld::Vibrate() {
    DeviceServices::Current().Vibrate();
}

}  // namespace engine
