#include "engine/store/SqliteSettingsStore.h"

#include "engine/store/DataFolder.h"
#include "engine/util/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

namespace engine {
namespace {

// The kinds of value a key holds, as kept in the "kind" column. Never renumber: existing files
// carry these numbers.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindString = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Indexed by SqliteSettingsStore::Statement.
constexpr const char* kStatementSql[] = {
    "SELECT kind, value FROM settings WHERE key = ?1",
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "SELECT 1 FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
};

// A busy database belongs to another running copy of the game; wait a little for it rather than
// mistaking it for damage.
constexpr int kBusyTimeoutMs = 2000;

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name beside `file` that nothing uses yet: "<file>.corrupt-<stamp>", then "-2", "-3"...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::error_code ec;
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Binds text by pointer and length; an empty view may carry a null pointer, which SQLite would
// bind as NULL instead of as empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

void SqliteSettingsStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore() : SqliteSettingsStore(DataFolder::Root() / kFileName) {}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string problem;
    switch (OpenFile(problem)) {
        case OpenResult::Ok:
            return;
        case OpenResult::Damaged:
            Recover(problem);
            return;
        case OpenResult::Failed:
            log::Error("Settings store: cannot open " + file_.string() + " (" + problem +
                       "); settings are kept in memory for this run only");
            OpenInMemory();
            return;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

void SqliteSettingsStore::Close() {
    for (auto& statement : statements_) statement.reset();
    db_.reset();
    persistent_ = false;
}

bool SqliteSettingsStore::IsDamage(int rc) const {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenFile(std::string& problem) {
    Close();
    // A new store is the user's alone, like the device identifier: made here with mode 0600
    // (SQLite would make it with the process's default mode), and SQLite gives its log and
    // shared-memory files the mode of the database.
    const int made = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool madeNow = made >= 0;
    if (madeNow) ::close(made);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle that must be closed
    if (rc != SQLITE_OK) {
        problem = Reason(rc, raw);
        db_.reset();
        // Only a file that was there before can be damage; an empty one just made is not.
        std::error_code ec;
        return !madeNow && std::filesystem::exists(file_, ec) ? OpenResult::Damaged
                                                              : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    auto failure = [&](int code) {
        problem = Reason(code, raw);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // The integrity check reads every page, so it also finds a file that is no database.
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        StatementPtr guard(check);
        rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) return failure(rc);
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            problem = "integrity check failed";
            return OpenResult::Damaged;
        }
    }

    // A "settings" table of another layout belongs to something else; it is checked before
    // anything below writes to the file, so the file is moved aside exactly as it was found.
    {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(raw,
                                "SELECT count(*) FROM sqlite_master "
                                "WHERE type = 'table' AND name = 'settings'",
                                -1, &probe, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        StatementPtr guard(probe);
        rc = sqlite3_step(probe);
        if (rc != SQLITE_ROW) return failure(rc);
        if (sqlite3_column_int(probe, 0) != 0) {
            sqlite3_stmt* layout = nullptr;
            rc = sqlite3_prepare_v2(raw, "SELECT key, kind, value FROM settings LIMIT 0", -1,
                                    &layout, nullptr);
            StatementPtr layoutGuard(layout);
            if (rc != SQLITE_OK) {
                problem = std::string("unexpected layout: ") + sqlite3_errmsg(raw);
                return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged
                                                                   : OpenResult::Failed;
            }
        }
    }

    // A file the game may read but not write (another owner, a read-only mode): say so once,
    // now, and keep this run's changes in memory on top of what the file holds, instead of
    // failing every write later. The file is left untouched.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        const OpenResult copied = CopyIntoMemory(problem);
        if (copied == OpenResult::Ok) {
            readOnlyFile_ = true;
            log::Warning("Settings store: " + file_.string() +
                         " is read-only; settings changed in this run will not be kept");
        }
        return copied;
    }

    // Write-ahead logging with a full sync on every commit: each Set is on disk before it
    // returns, and readers never see a half-done write.
    {
        sqlite3_stmt* mode = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        StatementPtr guard(mode);
        rc = sqlite3_step(mode);
        if (rc != SQLITE_ROW) return failure(rc);
        const unsigned char* chosen = sqlite3_column_text(mode, 0);
        if (!chosen || std::string_view(reinterpret_cast<const char*>(chosen)) != "wal") {
            // Still durable (synchronous=FULL), just without the log; some file systems lack
            // the shared memory it needs.
            log::Warning("Settings store: write-ahead log unavailable for " + file_.string());
        }
    }
    rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);

    for (int i = 0; i < kStatementCount; ++i) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(raw, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                nullptr);
        if (rc != SQLITE_OK) {
            for (auto& made : statements_) made.reset();
            return failure(rc);
        }
        statements_[i].reset(statement);
    }
    persistent_ = true;
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::CopyIntoMemory(std::string& problem) {
    std::unique_ptr<sqlite3, DbCloser> source = std::move(db_);
    OpenInMemory();
    if (!db_) {
        problem = "cannot open an in-memory database";
        return OpenResult::Failed;
    }
    sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", source.get(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db_.get());
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        problem = std::string("cannot read it: ") + sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    // The copy replaced the schema the statements were made for: make them again.
    for (auto& statement : statements_) statement.reset();
    rc = sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < kStatementCount; ++i) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(db_.get(), kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                &statement, nullptr);
        statements_[i].reset(statement);
    }
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db_.get());
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

std::string SqliteSettingsStore::DescribeFailure(int rc, int systemErrno,
                                                 std::string_view message) {
    const int primary = rc & 0xff;
    // SQLite words a full disk "database or disk is full", or, when the failing call was not
    // a plain write, as an I/O error whose system error is ENOSPC.
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && systemErrno == ENOSPC))
        return "disk full";
    if (primary == SQLITE_READONLY) return "the file is read-only";
    return std::string(message);
}

std::string SqliteSettingsStore::Reason(int rc, sqlite3* db) const {
    // SQLite calls a file read-only also when it is its folder that takes no new files (the
    // log and shared memory beside it): say which.
    if ((rc & 0xff) == SQLITE_READONLY) {
        const std::filesystem::path folder =
            file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder is read-only";
    }
    return DescribeFailure(rc, db ? sqlite3_system_errno(db) : 0,
                           db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

void SqliteSettingsStore::ReportFailure(const char* what, int rc, log::Level level) {
    // One line per kind of failure in a row: a full disk fails every write until space is
    // freed, and saying so once is enough.
    if (rc == lastFailure_) return;
    lastFailure_ = rc;
    log::Write(level, "Settings store: " + std::string(what) + " failed for " + file_.string() +
                          ": " + Reason(rc, db_.get()));
}

void SqliteSettingsStore::OpenInMemory() {
    Close();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < kStatementCount; ++i) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(raw, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                nullptr);
        statements_[i].reset(statement);
    }
    if (rc != SQLITE_OK) {
        log::Error(std::string("Settings store: cannot open even an in-memory database: ") +
                   sqlite3_errstr(rc));
        Close();
    }
}

void SqliteSettingsStore::Recover(const std::string& problem) {
    Close();
    std::error_code ec;
    std::filesystem::path aside = AsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec && std::filesystem::exists(file_)) {
        log::Error("Settings store: " + file_.string() + " is damaged (" + problem +
                   ") and cannot be moved aside (" + ec.message() +
                   "); settings are kept in memory for this run only");
        OpenInMemory();
        return;
    }
    // A log or journal left by the damaged file must not be replayed into the fresh one.
    std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), ec);
    std::filesystem::rename(WithSuffix(file_, "-journal"), WithSuffix(aside, "-journal"), ec);
    std::filesystem::remove(WithSuffix(file_, "-shm"), ec);
    log::Warning("Settings store: " + file_.string() + " is damaged (" + problem +
                 "); moved it to " + aside.string() + " and started a fresh store");

    std::string again;
    if (OpenFile(again) != OpenResult::Ok) {
        log::Error("Settings store: cannot start a fresh " + file_.string() + " (" + again +
                   "); settings are kept in memory for this run only");
        OpenInMemory();
    }
}

sqlite3_stmt* SqliteSettingsStore::Prepared(Statement statement) {
    sqlite3_stmt* prepared = statements_[statement].get();
    if (prepared) {
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
    }
    return prepared;
}

bool SqliteSettingsStore::ShouldRecover(int rc, int attempt) const {
    return attempt == 0 && persistent_ && IsDamage(rc);
}

template <typename Bind>
void SqliteSettingsStore::Write(Statement which, std::string_view key, Bind bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* statement = Prepared(which);
        if (!statement) return;
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = bind(statement);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc == SQLITE_DONE) {
            lastFailure_ = SQLITE_OK;
            return;
        }
        if (ShouldRecover(rc, attempt)) {
            Recover(sqlite3_errmsg(db_.get()));
            continue;
        }
        ReportFailure("write", rc);
        return;
    }
}

template <typename T, typename Read>
T SqliteSettingsStore::Query(Statement which, std::string_view key, T def, Read read) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* statement = Prepared(which);
        if (!statement) return def;
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            T value = read(statement, std::move(def));
            // Reset at once so no read transaction stays open to hold back checkpoints.
            sqlite3_reset(statement);
            return value;
        }
        sqlite3_reset(statement);
        if (rc == SQLITE_DONE) return def;
        if (ShouldRecover(rc, attempt)) {
            Recover(sqlite3_errmsg(db_.get()));
            continue;
        }
        ReportFailure("read", rc);
        return def;
    }
    return def;
}

// The select gives (kind, value); a row of another kind reads as the caller's default.
int SqliteSettingsStore::GetInt(std::string_view key, int def) {
    return Query<int>(kSelect, key, def, [](sqlite3_stmt* s, int fallback) {
        if (sqlite3_column_int(s, 0) != kKindInt) return fallback;
        return static_cast<int>(sqlite3_column_int64(s, 1));
    });
}

float SqliteSettingsStore::GetFloat(std::string_view key, float def) {
    return Query<float>(kSelect, key, def, [](sqlite3_stmt* s, float fallback) {
        if (sqlite3_column_int(s, 0) != kKindFloat) return fallback;
        // SQLite keeps a NaN as NULL; it was a NaN that was stored.
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string def) {
    return Query<std::string>(kSelect, key, std::move(def),
                              [](sqlite3_stmt* s, std::string fallback) {
                                  if (sqlite3_column_int(s, 0) != kKindString) return fallback;
                                  const unsigned char* text = sqlite3_column_text(s, 1);
                                  size_t size = static_cast<size_t>(sqlite3_column_bytes(s, 1));
                                  if (!text) return std::string();
                                  return std::string(reinterpret_cast<const char*>(text), size);
                              });
}

bool SqliteSettingsStore::ReadString(std::string_view key, std::string& out) {
    out.clear();
    return Query<bool>(kSelect, key, false, [&out](sqlite3_stmt* s, bool fallback) {
        if (sqlite3_column_int(s, 0) != kKindString) return fallback;
        const unsigned char* text = sqlite3_column_text(s, 1);
        if (text) {
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        }
        return true;
    });
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    Write(kUpsert, key, [value](sqlite3_stmt* s) {
        int rc = sqlite3_bind_int(s, 2, kKindInt);
        return rc == SQLITE_OK ? sqlite3_bind_int64(s, 3, value) : rc;
    });
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    Write(kUpsert, key, [value](sqlite3_stmt* s) {
        int rc = sqlite3_bind_int(s, 2, kKindFloat);
        return rc == SQLITE_OK ? sqlite3_bind_double(s, 3, static_cast<double>(value)) : rc;
    });
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(kUpsert, key, [value](sqlite3_stmt* s) {
        int rc = sqlite3_bind_int(s, 2, kKindString);
        return rc == SQLITE_OK ? BindText(s, 3, value) : rc;
    });
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    return Query<bool>(kExists, key, false, [](sqlite3_stmt*, bool) { return true; });
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    Write(kDelete, key, [](sqlite3_stmt*) { return SQLITE_OK; });
}

void SqliteSettingsStore::DeleteAll() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* statement = Prepared(kDeleteAll);
        if (!statement) return;
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc == SQLITE_DONE) return;
        if (ShouldRecover(rc, attempt)) {
            // A fresh store is empty already.
            Recover(sqlite3_errmsg(db_.get()));
            return;
        }
        ReportFailure("erase", rc);
        return;
    }
}

void SqliteSettingsStore::Save() {
    if (!persistent_ || !db_) return;
    int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    if (IsDamage(rc)) {
        Recover(sqlite3_errmsg(db_.get()));
        return;
    }
    // A checkpoint held back (another reader) is no loss: the log keeps every change.
    ReportFailure("checkpoint", rc, log::Level::Warning);
}

}  // namespace engine
