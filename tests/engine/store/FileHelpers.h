#pragma once
// Small file helpers shared by the store tests: whole-file reads and writes, a file's mode, the
// copies a damaged settings store was moved to, and SQLite's own verdict on a database file.

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

/// The whole file as bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Replaces the whole file by `bytes`.
inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The permission bits of `path` (0 when it does not exist).
inline unsigned Mode(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

/// The files a damaged store was moved to, beside `file` (their write-ahead logs left out).
inline std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

/// The first line of SQLite's integrity check of `file`, read with a connection of its own as
/// the game's next start would open it (so a journal left by a killed writer is rolled back
/// first): "ok" for a sound database.
inline std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string verdict;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    } else {
        verdict = std::string("no answer: ") + sqlite3_errmsg(db) + " (" +
                  std::to_string(sqlite3_extended_errcode(db)) + ")";
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

}  // namespace engine::testing
