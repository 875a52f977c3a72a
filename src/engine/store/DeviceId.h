#pragma once
// The device's identifier: a random UUID (version 4) made at the first start and kept in the
// data folder as "device-id" (mode 0600), so every later call and every later run gives the same
// text. The bytes come from the operating system's random source, not from the game's seeded
// generator: a seed shared by two installs must not give them the same identity. A file that
// can be read but does not hold a UUID is replaced by a new one. A file that exists but cannot
// be read (another owner, no permission, not a regular file) is never replaced: it may hold the
// device's identifier, and so its account on the server. The identifier is registered with the
// log as a secret, so no log line carries it in the clear.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DeviceId {
public:
    DeviceId() = delete;

    /// The file name of the identifier in the data folder.
    static constexpr const char* kFileName = "device-id";

    /// The identifier in canonical form ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"). Read from the
    /// data folder on the first call (and again after the data folder changes), made and stored
    /// there when missing or damaged. If it cannot be stored, it still holds for this run.
    /// Empty (logged) when the file exists but cannot be read.
    static std::string Get();
    /// As Get, or nullopt when the file exists but cannot be read: `problem` then names the
    /// file and why, and nothing was written. Get logs that problem and gives empty text; the
    /// game's start-up asks here first and stops instead.
    static std::optional<std::string> Load(std::string& problem);

    /// Whether `text` is a UUID in canonical 8-4-4-4-12 hexadecimal form.
    static bool IsUuid(std::string_view text);

private:
    static std::string Generate();
};

}  // namespace engine
