#pragma once
// The settings store the game keeps on disk: one SQLite database, one row per key holding the
// value's kind and the value.
//
// Every Set is committed and flushed (write-ahead log, synchronous=FULL) before it returns, so a
// process killed right after a Set keeps it; Save() only folds the log back into the database.
// Keys and values are bound as parameters, never spliced into SQL. A damaged database (not a
// database at all, failing its integrity check, or failing to open) is moved aside to
// "<file>.corrupt-<UTC timestamp>" with a log warning and a fresh, empty store takes its place,
// at opening or whenever an operation finds the damage later. If even a fresh file cannot be
// made, the store keeps working in memory for this run and says so in the log.
//
// A new file is made with mode 0600. A file that may be read but not written is said once, at
// opening, naming the file; its settings are then copied into memory and this run's changes
// kept there. A failed write is logged once per kind of failure in a row, naming the file and
// the reason in plain words ("disk full" for a full disk).

#include "engine/store/SettingsStore.h"
#include "engine/util/Log.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
public:
    /// The file name of the store in the data folder.
    static constexpr const char* kFileName = "settings.db";

    /// Opens, or creates, DataFolder::Root()/kFileName.
    SqliteSettingsStore();
    /// Opens, or creates, the database at `file`; its folder must exist.
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) override;
    float GetFloat(std::string_view key, float def = 0.0f) override;
    std::string GetString(std::string_view key, std::string def = "") override;
    /// Copies the text into `out`; SQLite's own buffers come from its allocator, not the heap
    /// the game's objects use.
    bool ReadString(std::string_view key, std::string& out) override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Checkpoints the write-ahead log into the database file (every Set is already durable).
    void Save() override;

    /// The database file this store was opened on.
    const std::filesystem::path& File() const { return file_; }
    /// False when the store could not use its file and keeps the settings in memory only.
    bool IsPersistent() const { return persistent_; }
    /// True when the file could only be read: its settings were copied into memory.
    bool IsReadOnlyFile() const { return readOnlyFile_; }

    /// The reason a failed SQLite call gives, in the words the log uses: "disk full" for
    /// SQLITE_FULL (and for an I/O error caused by ENOSPC), "the file is read-only" for
    /// SQLITE_READONLY, otherwise SQLite's own `message`.
    static std::string DescribeFailure(int rc, int systemErrno, std::string_view message);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// The prepared statements, made once per connection.
    enum Statement { kSelect, kUpsert, kExists, kDelete, kDeleteAll, kStatementCount };

    enum class OpenResult { Ok, Damaged, Failed };
    /// Opens file_ and readies it; on failure `problem` says why.
    OpenResult OpenFile(std::string& problem);
    /// Falls back to a database in memory, so the game keeps its settings for this run.
    void OpenInMemory();
    /// Moves the read-only file's settings into an in-memory database that takes its place.
    OpenResult CopyIntoMemory(std::string& problem);
    /// DescribeFailure for a failed call on `db` (may be null), naming a read-only folder as such.
    std::string Reason(int rc, sqlite3* db) const;
    /// Logs a failed operation at `level`, unless the previous operation failed the same way.
    void ReportFailure(const char* what, int rc, log::Level level = log::Level::Error);
    void Close();
    /// Moves the damaged file (and its write-ahead log) aside and opens a fresh one.
    void Recover(const std::string& problem);
    /// The cached statement, reset and unbound, or nullptr when no database is open.
    sqlite3_stmt* Prepared(Statement statement);
    bool IsDamage(int rc) const;
    /// Whether a failed operation should move the file aside and retry (once, on damage).
    bool ShouldRecover(int rc, int attempt) const;

    /// Binds `key` to ?1 and the rest with `bind`, runs `which`, recovers from damage once.
    template <typename Bind>
    void Write(Statement which, std::string_view key, Bind bind);
    /// Binds `key` to ?1, runs `which`, and gives read(row, def) for a row or `def` for none.
    template <typename T, typename Read>
    T Query(Statement which, std::string_view key, T def, Read read);

    std::filesystem::path file_;
    bool persistent_ = false;
    bool readOnlyFile_ = false;
    /// The result code of the last failure logged; SQLITE_OK (0) after a success.
    int lastFailure_ = 0;
    // Declared before the statements: they are finalized first, then the connection closes.
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::array<StatementPtr, kStatementCount> statements_;
};

}  // namespace engine
