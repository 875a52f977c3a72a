#include "engine/device/DeviceServices.h"

#include "engine/core/App.h"
#include "engine/device/RecordingDeviceServices.h"

namespace engine {

namespace {
std::unique_ptr<DeviceServices>& Installed() {
    static std::unique_ptr<DeviceServices> installed;
    return installed;
}
}  // namespace

void DeviceServices::Install(std::unique_ptr<DeviceServices> services) {
    Installed() = std::move(services);
}

DeviceServices& DeviceServices::Current() {
    if (auto& installed = Installed()) return *installed;
    if (App::Exists()) return RecordingDeviceServices::Current();
    // Before any app exists (start-up code): record into one process-wide recorder rather than
    // act on the device nobody chose.
    static RecordingDeviceServices beforeAnyApp;
    return beforeAnyApp;
}

}  // namespace engine
