/*
 * Tests, deletes, writes and reads single files in the save folder, keeping no state between
 * calls. Each operation on a named file first asks ResolveSaveFile for a path and stops when there
 * is none, so a refused name never reaches the disk. DeleteAllFile takes no name and walks the
 * folder itself.
 */
#include "foundation/SaveJsonFile.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "engine/store/DataFolder.h"
#include "engine/util/Log.h"

namespace game {

namespace fs = std::filesystem;

bool SaveJsonFile::FileExist(std::string_view a_strFileName) {
    const auto path = engine::DataFolder::ResolveSaveFile(a_strFileName);
    if (!path) return false;
    std::error_code ec;
    // A folder of that name, or an error while looking, gives false too.
    return fs::is_regular_file(*path, ec);
}

void SaveJsonFile::DeleteAllFile() {
    const fs::path folder = engine::DataFolder::SavesDir();
    engine::log::Debug("Delete All File " + folder.string());
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so the second test adds links that lead to a folder or to
        // nothing; remove deletes the link, not its target.
        if (!it->is_regular_file(typeError) && !it->is_symlink(typeError)) continue;
        std::error_code removeError;
        // remove gives false without an error when the entry is already gone, which needs no
        // warning.
        if (!fs::remove(it->path(), removeError) && removeError) {
            engine::log::Warning("Could not delete " + it->path().string() + ": " +
                                 removeError.message());
        }
    }
    if (ec) engine::log::Warning("Could not list " + folder.string() + ": " + ec.message());
}

void SaveJsonFile::DeleteFile(std::string_view a_strFileName) {
    const auto path = engine::DataFolder::ResolveSaveFile(a_strFileName);
    if (!path) return;
    std::error_code ec;
    fs::remove(*path, ec);
    // The outcome is read from the disk, not from remove's result; a link whose target is gone
    // still counts as there.
    if (fs::exists(fs::symlink_status(*path, ec))) {
        engine::log::Debug("Flie Exists : " + path->string());
    } else {
        engine::log::Debug("Flie is not Exists ");
    }
}

bool SaveJsonFile::Save(std::string_view a_strFileName, std::string_view a_tData) {
    const auto path = engine::DataFolder::ResolveSaveFile(a_strFileName);
    if (!path) return false;
    return engine::DataFolder::WriteFileAtomic(
        *path, std::as_bytes(std::span(a_tData.data(), a_tData.size())));
}

std::optional<std::string> SaveJsonFile::Load(std::string_view a_strFileName) {
    const auto path = engine::DataFolder::ResolveSaveFile(a_strFileName);
    if (!path) return std::nullopt;
    auto bytes = engine::DataFolder::ReadFile(*path, kMaxFileBytes);
    if (!bytes) {
        engine::log::Warning("SaveJsonFile: could not load " + path->string());
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace game
