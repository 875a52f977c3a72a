#include "engine/store/DataFolder.h"

#include "engine/util/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kAppFolder = "orvanflarn";
constexpr const char* kSavesFolder = "saves";

// Long file names leave room for the temporary file's prefix and suffix within NAME_MAX.
constexpr size_t kMaxTempStem = 200;

std::filesystem::path gRoot;
bool gRootChosen = false;
bool gRootReady = false;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Retries the calls that a signal may interrupt.
template <typename F>
auto RetryOnEintr(F call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

bool WriteAll(int fd, const std::byte* data, size_t size) {
    while (size > 0) {
        ssize_t n = RetryOnEintr([&] { return ::write(fd, data, size); });
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Why a save file name is refused, or nullptr when it is acceptable.
const char* SaveNameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == ".") return "it names the folder itself";
    if (name.find('\0') != std::string_view::npos) return "it contains a NUL character";
    if (name.find('/') != std::string_view::npos) return "it contains '/'";
    if (name.find('\\') != std::string_view::npos) return "it contains '\\'";
    if (name.find("..") != std::string_view::npos) return "it contains \"..\"";
    return nullptr;
}

}  // namespace

void DataFolder::SetRoot(std::filesystem::path root) {
    gRootChosen = !root.empty();
    gRoot = std::move(root);
    gRootReady = false;
}

std::filesystem::path DataFolder::DefaultRoot() {
    // By the XDG base directory rules a relative XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./.orvanflarn");
    return std::filesystem::current_path() / ("." + std::string(kAppFolder));
}

void DataFolder::EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return;
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the folder is meant to be the user's alone.
        ::chmod(folder.c_str(), 0700);
        return;
    }
    int err = errno;
    if (err == EEXIST && std::filesystem::is_directory(folder, ec)) return;
    log::Warning("DataFolder: cannot create " + folder.string() + ": " + ErrnoText(err));
}

std::filesystem::path DataFolder::Root() {
    if (!gRootChosen) {
        gRoot = DefaultRoot();
        gRootChosen = true;
    }
    if (!gRootReady) {
        EnsureFolder(gRoot);
        gRootReady = true;
    }
    return gRoot;
}

std::filesystem::path DataFolder::SavesDir() {
    std::filesystem::path saves = Root() / kSavesFolder;
    EnsureFolder(saves);
    return saves;
}

std::optional<std::filesystem::path> DataFolder::ResolveSaveFile(std::string_view name) {
    // The name itself stays out of the line: it is outside input and may hold anything.
    if (const char* problem = SaveNameProblem(name)) {
        log::Warning(std::string("DataFolder: refused a save file name because ") + problem);
        return std::nullopt;
    }
    return SavesDir() / std::filesystem::path(std::string(name));
}

bool DataFolder::WriteFileAtomic(const std::filesystem::path& file,
                                 std::span<const std::byte> bytes) {
    std::string stem = file.filename().string();
    if (stem.empty() || stem == "." || stem == "..") {
        log::Warning("DataFolder: cannot write " + file.string() + ": not a file name");
        return false;
    }
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    if (stem.size() > kMaxTempStem) stem.resize(kMaxTempStem);

    std::string temp = (folder / ("." + stem + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // creates the file with mode 0600
    if (fd < 0) {
        log::Warning("DataFolder: cannot write " + file.string() + ": " + ErrnoText(errno));
        return false;
    }
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log::Warning("DataFolder: cannot write " + file.string() + " (" + step +
                     "): " + ErrnoText(err));
        return false;
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) return fail("write", errno);
    if (RetryOnEintr([&] { return ::fsync(fd); }) != 0) return fail("fsync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename", errno);

    // The rename is only durable once the folder's entry is on disk too. The new content is in
    // place either way, so a failure here is reported but not treated as a failed write.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || RetryOnEintr([&] { return ::fsync(dirFd); }) != 0) {
        log::Warning("DataFolder: cannot flush folder " + folder.string() + ": " +
                     ErrnoText(errno));
    }
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

std::optional<std::vector<std::byte>> DataFolder::ReadFile(const std::filesystem::path& file,
                                                           size_t maxBytes) {
    // O_NONBLOCK keeps a FIFO planted under the name from blocking the open; it is refused below.
    int fd = RetryOnEintr(
        [&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
    if (fd < 0) {
        int err = errno;
        if (err != ENOENT) {
            log::Warning("DataFolder: cannot read " + file.string() + ": " + ErrnoText(err));
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log::Warning("DataFolder: cannot read " + file.string() + ": not a regular file");
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        log::Warning("DataFolder: refused " + file.string() + ": " + std::to_string(st.st_size) +
                     " bytes, more than the " + std::to_string(maxBytes) + " allowed");
        return std::nullopt;
    }

    // Read until the end rather than trusting the size alone: the file may change meanwhile,
    // and it must still not grow past maxBytes in memory.
    std::vector<std::byte> content(static_cast<size_t>(st.st_size));
    size_t total = 0;
    for (;;) {
        if (total == content.size()) {
            if (content.size() > maxBytes) break;
            size_t grown = content.size() + 4096;
            if (maxBytes < grown) grown = maxBytes + 1;  // one byte past the limit tells it grew
            content.resize(grown);
        }
        ssize_t n = RetryOnEintr(
            [&] { return ::read(fd, content.data() + total, content.size() - total); });
        if (n < 0) {
            int err = errno;
            ::close(fd);
            log::Warning("DataFolder: cannot read " + file.string() + ": " + ErrnoText(err));
            return std::nullopt;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
    }
    ::close(fd);
    if (total > maxBytes) {
        log::Warning("DataFolder: refused " + file.string() + ": it grew past the " +
                     std::to_string(maxBytes) + " bytes allowed while being read");
        return std::nullopt;
    }
    content.resize(total);
    return content;
}

}  // namespace engine
