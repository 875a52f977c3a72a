#pragma once
// Plain text files in the save folder (engine::DataFolder::SavesDir(), the data folder's "saves"
// subfolder). A file name is a bare name inside that folder: names that are empty, absolute, or
// contain a path separator or ".." are refused (logged) by every operation.
//
// Nothing here throws. A file is replaced atomically (a temporary file renamed into place), so a
// crash leaves the old text or the new one, never a truncated file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SaveJsonFile {
public:
    SaveJsonFile() = delete;

    /// Largest file Load reads; a larger one is refused before anything is read.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    /// Whether the file exists (false for a refused name).
    static bool FileExist(std::string_view a_strFileName);
    /// Logs "Delete All File <folder>", then deletes every file directly in the save folder;
    /// subfolders and their contents stay.
    static void DeleteAllFile();
    /// Deletes the file (a missing file is no error), then logs "Flie Exists : <path>" when it
    /// is still there or "Flie is not Exists " when it is gone.
    static void DeleteFile(std::string_view a_strFileName);
    /// Replaces the file's whole content with the text (UTF-8). False (logged) on failure.
    static bool Save(std::string_view a_strFileName, std::string_view a_tData);
    /// The whole file as text; nullopt (logged) when it is missing, too large or unreadable.
    static std::optional<std::string> Load(std::string_view a_strFileName);
};

}  // namespace game
