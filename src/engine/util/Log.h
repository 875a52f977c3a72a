#pragma once
// The engine's log. Every line passes through Redact() before it reaches any sink, so a token,
// a device identifier, a one-time password or an e-mail address never lands in a log in the
// clear, whoever wrote the line.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LevelName(Level level);
/// The level named "debug", "info", "warning" or "error" (any case); nothing for other names.
std::optional<Level> ParseLevel(std::string_view name);

/// Writes one line at the given level (after redaction) to every sink.
void Write(Level level, std::string_view message);
inline void Debug(std::string_view message) { Write(Level::Debug, message); }
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

/// Lines below this level are dropped. The default is Info, or the level named by the
/// environment variable ORVAN_LOG (debug, info, warning, error). At Info a run shows warnings,
/// errors, scene changes, sign-in and save outcomes; per-frame and per-object lines are Debug.
void SetMinLevel(Level level);
Level MinLevel();
/// True when a line at `level` would reach some sink (the console, or a capture in a test), so a
/// caller can skip building a costly line that nobody sees.
bool WouldWrite(Level level);

/// Console output on stderr (on by default); tests and the headless runner may silence it.
void SetConsoleEnabled(bool enabled);

/// Registers a secret value (an access token, the device identifier, a password) that is masked
/// wherever it appears in a later line. Empty and very short values are ignored: masking "1"
/// everywhere would ruin the log and protect nothing.
void AddSecret(std::string_view secret);
void ClearSecrets();

/// Masks registered secrets, the values of secret-carrying keys ("sAuthToken", "sDeviceToken",
/// "Otp", "token", query parameters of the same names) and e-mail addresses
/// ("jane@example.com" -> "j***@example.com", counting UTF-8 code points). The line keeps its
/// shape: a masked JSON text still parses (an unquoted value becomes the string "***").
std::string Redact(std::string_view line);

struct Entry {
    Level level;
    std::string message;
};

/// Collects every line written while it lives (already redacted). Used by tests.
class CaptureSink {
public:
    CaptureSink();
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    std::vector<Entry> Entries() const;
    /// True when some line at `level` or above contains `text`.
    bool Contains(std::string_view text, Level atLeast = Level::Debug) const;
    size_t Count(Level level) const;
    /// True when some line contains `text` anywhere, at any level.
    bool AnyContains(std::string_view text) const { return Contains(text); }
    void Clear();
    /// Lines below `level` are not kept (Debug, every line, by default). A benchmark that plays
    /// like the game keeps only what the game's console would show.
    void SetMinLevel(Level level);
    Level minLevel() const { return minLevel_; }

private:
    friend void Write(Level, std::string_view);
    void Add(Level level, std::string message);
    Level minLevel_ = Level::Debug;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine::log
