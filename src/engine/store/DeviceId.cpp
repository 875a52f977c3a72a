#include "engine/store/DeviceId.h"

#include "engine/store/DataFolder.h"
#include "engine/util/Log.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <random>

namespace engine {
namespace {

// A stored identifier is 36 characters and a line end at most; anything far longer is damage,
// and there is no reason to read it.
constexpr size_t kMaxFileBytes = 64;

// The identifier read or made for the file it belongs to: a change of data folder reads anew.
std::filesystem::path gCachedFile;
std::string gCachedId;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool FillFromKernel(std::array<uint8_t, 16>& bytes) {
    size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        filled += static_cast<size_t>(n);
    }
    if (filled == bytes.size()) return true;

    // Kernels without getrandom still have the device.
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    return filled == bytes.size();
}

}  // namespace

bool DeviceId::IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

std::string DeviceId::Generate() {
    std::array<uint8_t, 16> bytes{};
    if (!FillFromKernel(bytes)) {
        log::Warning("DeviceId: the system random source failed; using std::random_device");
        std::random_device device;
        for (auto& b : bytes) b = static_cast<uint8_t>(device());
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 10xx: RFC 4122

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kDigits[bytes[i] >> 4];
        id += kDigits[bytes[i] & 0x0f];
    }
    return id;
}

std::string DeviceId::Get() {
    std::string problem;
    std::optional<std::string> id = Load(problem);
    if (!id) {
        log::Error("DeviceId: " + problem);
        return {};
    }
    return *id;
}

std::optional<std::string> DeviceId::Load(std::string& problem) {
    std::filesystem::path file = DataFolder::Root() / kFileName;
    if (!gCachedId.empty() && file == gCachedFile) {
        // Again on every call: a log reset (ClearSecrets) must not unmask it.
        log::AddSecret(gCachedId);
        return gCachedId;
    }

    std::string id;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && errno != ENOENT) {
        // The file is there but not for us (another owner, no read permission). It may well
        // hold this device's identifier, which is its account on the server: a new one written
        // over it would lose that account for good. It is left as it is.
        problem = file.string() + " exists but cannot be read (" + std::strerror(errno) +
                  "); it is left as it is, since a new identifier would make this device a "
                  "new guest and lose its progress. Give the game read and write access to it.";
        return std::nullopt;
    }
    if (fd >= 0) {
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        std::string text;
        int readError = 0;
        if (regular) {
            char buffer[kMaxFileBytes + 1];
            size_t total = 0;
            while (total < sizeof buffer) {
                const ssize_t n = ::read(fd, buffer + total, sizeof buffer - total);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) readError = errno;
                if (n <= 0) break;
                total += static_cast<size_t>(n);
            }
            text.assign(buffer, total);
        }
        ::close(fd);
        if (!regular || readError != 0) {
            problem = file.string() + (regular ? " cannot be read (" +
                                                     std::string(std::strerror(readError)) + ")"
                                               : " is not a regular file") +
                      "; it is left as it is, since a new identifier would make this device a "
                      "new guest and lose its progress.";
            return std::nullopt;
        }
        // Tolerate the line end an editor adds.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (IsUuid(text)) {
            id = text;
            // The identifier is the user's alone, whatever mode the file came with.
            if ((st.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
        } else {
            log::Warning("DeviceId: " + file.string() + " holds no identifier; making a new one");
        }
    }

    if (id.empty()) {
        id = Generate();
        std::string line = id + "\n";
        if (!DataFolder::WriteFileAtomic(file,
                                         std::as_bytes(std::span(line.data(), line.size())))) {
            log::Warning(
                "DeviceId: the new identifier could not be stored; it holds for this "
                "run only");
        }
    }
    log::AddSecret(id);
    gCachedFile = file;
    gCachedId = id;
    return id;
}

}  // namespace engine
