/*
 * Forwards to DeviceId, keeping no copy of the identifier here.
 */
#include "engine/device/SystemInfo.h"

#include "engine/store/DeviceId.h"

namespace engine {

std::string SystemInfo::deviceUniqueIdentifier() {
    return DeviceId::Get();
}

}  // namespace engine
