// libFuzzer target for the settings store's reading of what it finds on disk. The input is cut
// into rows (key, kind, and a value of any of SQLite's types) written straight into a database
// file, as another program or a damaged disk might leave them; the store then opens the file and
// every key is read as an integer, a decimal and a text (into a new string and into the caller's).
// An input whose first byte is odd is written as the whole database file instead. Nothing may
// crash; a text row must read back as exactly its bytes, both reads of a text must agree, and an
// integer row within the int range as its value.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/SqliteSettingsStore.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string key;
    int kind = 0;
    int type = 0;  // SQLite storage class of the value: 1 int, 2 real, 3 text, 4 blob, 5 null
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;
};

/// Takes rows from the input: [key length][key][kind][type][value length][value bytes]...
std::vector<Row> Rows(const std::uint8_t* data, std::size_t size) {
    std::vector<Row> rows;
    std::size_t at = 0;
    auto take = [&](std::size_t n) {
        const std::size_t got = std::min(n, size - at);
        std::string s(reinterpret_cast<const char*>(data) + at, got);
        at += got;
        return s;
    };
    while (at < size && rows.size() < 32) {
        Row row;
        row.key = take(data[at++] % 24);
        if (at >= size) break;
        row.kind = static_cast<int8_t>(data[at++]) % 5;
        if (at >= size) break;
        row.type = 1 + data[at++] % 5;
        if (at >= size) break;
        row.bytes = take(data[at++] % 48);
        std::memcpy(&row.integer, row.bytes.data(), std::min<std::size_t>(8, row.bytes.size()));
        std::memcpy(&row.real, row.bytes.data(), std::min<std::size_t>(8, row.bytes.size()));
        rows.push_back(std::move(row));
    }
    return rows;
}

void WriteRows(const fs::path& file, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (const Row& row : rows) {
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, row.kind);
        switch (row.type) {
            case 1:
                sqlite3_bind_int64(insert, 3, row.integer);
                break;
            case 2:
                sqlite3_bind_double(insert, 3, row.real);
                break;
            case 3:
                sqlite3_bind_text(insert, 3, row.bytes.data(), static_cast<int>(row.bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 4:
                sqlite3_bind_blob(insert, 3, row.bytes.data(), static_cast<int>(row.bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orvan-settings-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetConsoleEnabled(false);
    // Made before the handler is registered, so the handler runs while the path still exists.
    Folder();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    const fs::path file = Folder() / "settings.db";
    std::vector<Row> rows;
    if (data[0] & 1) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    } else {
        rows = Rows(data + 1, size - 1);
        WriteRows(file, rows);
    }

    engine::SqliteSettingsStore store(file);
    for (const Row& row : rows) {
        const bool has = store.HasKey(row.key);
        const int i = store.GetInt(row.key, -7);
        const float f = store.GetFloat(row.key, -7.f);
        const std::string s = store.GetString(row.key, "default");
        // Reading into a string of the caller's reads the same text, or nothing at all.
        std::string read = "left over";
        if (store.ReadString(row.key, read) ? read != s : !read.empty() || s != "default")
            std::abort();
        (void)has;
        (void)f;
        // The last row of a key is the one kept.
        bool last = true;
        for (const Row* later = &row + 1; later < rows.data() + rows.size(); ++later)
            last = last && later->key != row.key;
        if (!last || !store.IsPersistent()) continue;
        if (row.kind == 3 && row.type == 3 && s != row.bytes) std::abort();
        if (row.kind == 1 && row.type == 1 && row.integer >= INT32_MIN &&
            row.integer <= INT32_MAX && i != static_cast<int>(row.integer))
            std::abort();
    }
    store.GetInt("absent", 3);
    store.SetInt("written", 1);
    if (store.GetInt("written") != 1) std::abort();
    return 0;
}
