#pragma once
// The engine's log. Every line passes through Redact() before it reaches any sink, so a token,
// a device identifier, a one-time password or an e-mail address never lands in a log in the
// clear, whoever wrote the line.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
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

/// An integer type that a line shows as a number (not bool, not char).
template <class I>
concept WholeNumber = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char>;

/// One piece of a line that is written in parts: a text, or a whole number in decimal.
class Piece {
public:
    Piece(std::string_view text) : text_(text) {}
    Piece(const char* text) : text_(text) {}
    Piece(const std::string& text) : text_(text) {}
    template <WholeNumber I>
    Piece(I value) {
        digitCount_ = static_cast<std::size_t>(
            std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_);
    }
    /// The text of the piece (the digits of a number).
    std::string_view view() const {
        return digitCount_ ? std::string_view(digits_, digitCount_) : text_;
    }

private:
    std::string_view text_;
    char digits_[24] = {};
    std::size_t digitCount_ = 0;
};

/// Writes one line at the given level (after redaction) to every sink. The line is redacted in a
/// buffer the log keeps from line to line, so writing it costs no allocation.
void Write(Level level, std::string_view message);
/// Writes the pieces joined into one line, as Write does with their concatenation; they are
/// joined in the log's own buffer, and only when some sink takes the line.
void WritePieces(Level level, std::initializer_list<Piece> pieces);
inline void Debug(std::string_view message) { Write(Level::Debug, message); }
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }
/// The line made of the pieces (texts and whole numbers) in turn, without building a string:
/// `Warning(name, ": \"", event, "\" not sent")`.
template <class A, class B, class... More>
void Debug(const A& a, const B& b, const More&... more) {
    WritePieces(Level::Debug, {Piece(a), Piece(b), Piece(more)...});
}
template <class A, class B, class... More>
void Info(const A& a, const B& b, const More&... more) {
    WritePieces(Level::Info, {Piece(a), Piece(b), Piece(more)...});
}
template <class A, class B, class... More>
void Warning(const A& a, const B& b, const More&... more) {
    WritePieces(Level::Warning, {Piece(a), Piece(b), Piece(more)...});
}
template <class A, class B, class... More>
void Error(const A& a, const B& b, const More&... more) {
    WritePieces(Level::Error, {Piece(a), Piece(b), Piece(more)...});
}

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

/// Collects every line written while it lives (already redacted). Used by tests and the
/// headless runs. The lines are kept end to end in one text that keeps its storage (also across
/// Clear), so a run that has warmed up keeps its lines without allocating.
class CaptureSink {
public:
    CaptureSink();
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    /// Copies of the lines kept, oldest first.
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
    /// The log's own code (Log.cpp) that hands lines to the sinks.
    friend struct SinkAccess;
    /// Where one kept line lies in text_.
    struct Line {
        Level level;
        std::size_t offset;
        std::size_t size;
    };
    void Add(Level level, std::string_view message);
    std::string_view TextOf(const Line& line) const {
        return std::string_view(text_).substr(line.offset, line.size);
    }
    Level minLevel_ = Level::Debug;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    std::string text_;
};

}  // namespace engine::log
