#pragma once
// The app's persistent data folder and the file helpers every writer of it uses.
//
// The folder is `$XDG_DATA_HOME/orvanflarn`, or `$HOME/.local/share/orvanflarn` when that is
// unset, unless SetRoot chose another (the `--data-dir` flag, tests). It is created with mode
// 0700 the first time it is asked for. Save files live in its "saves" subfolder and are named by
// the caller; ResolveSaveFile is the only way from such a name to a path, so a name can never
// reach outside that folder. Nothing here throws: failures are logged and reported in the result.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    /// Uses `root` as the data folder from now on; an empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);
    /// The data folder, created (mode 0700, parents as needed) on first use after each SetRoot.
    static std::filesystem::path Root();
    /// Root()/"saves", created like Root().
    static std::filesystem::path SavesDir();

    /// The path of the save file `name` in SavesDir(). Refuses, with a log warning, a name that
    /// is empty, "." or absolute, or that contains '/', '\\', a NUL character or "..".
    static std::optional<std::filesystem::path> ResolveSaveFile(std::string_view name);

    /// Replaces `file` with exactly `bytes`: writes a temporary file in the same folder, flushes
    /// it to disk, renames it over `file` and flushes the folder. A reader, or the next start
    /// after a crash, finds either the old content or the new, never a mix or a truncated file.
    /// The new file has mode 0600. The folder must exist. False (logged) when anything failed,
    /// in which case `file` is untouched and no temporary file is left behind.
    static bool WriteFileAtomic(const std::filesystem::path& file,
                                std::span<const std::byte> bytes);

    /// The whole content of the regular file `file`. Refuses a file larger than `maxBytes`
    /// before reading or allocating anything for it (logged). Empty when the file is missing
    /// (not logged), is not a regular file, or cannot be read (logged).
    static std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& file,
                                                          size_t maxBytes);

private:
    static std::filesystem::path DefaultRoot();
    static void EnsureFolder(const std::filesystem::path& folder);
};

}  // namespace engine
