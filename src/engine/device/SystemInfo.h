#pragma once

#include <string>

namespace engine {

class SystemInfo {
public:
    SystemInfo() = delete;

    /// The device's identifier (engine::DeviceId): the same text on every call and every run of
    /// this install. A secret: the log masks it.
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine
