/*
 * Fetches the recorder from the current app's services, so an app must exist.
 */
#include "engine/device/RecordingDeviceServices.h"

namespace engine {

RecordingDeviceServices& RecordingDeviceServices::Current() {
    return App::Current().Service<RecordingDeviceServices>();
}

}  // namespace engine
