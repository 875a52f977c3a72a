#include "engine/util/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    Level minLevel = Level::Info;
    bool console = true;
    std::vector<std::string> secrets;
    std::vector<CaptureSink*> captures;
    /// The line being written: copied (or joined) here and redacted in place. It keeps its
    /// storage from line to line, so a line no longer than an earlier one allocates nothing.
    std::string line;
    State() {
        line.reserve(1024);
        // The level for runs that cannot pass a flag (tests, scripts): ORVAN_LOG=debug etc.
        const char* env = std::getenv("ORVAN_LOG");
        if (env) {
            if (const std::optional<Level> level = ParseLevel(env)) minLevel = *level;
        }
    }
};

State& state() {
    static State s;
    return s;
}

// Keys whose values are secret, in JSON ("key":"value"), form and query (key=value) and
// "key: value" forms. Compared case-insensitively.
constexpr std::array<std::string_view, 8> kSecretKeys = {
    "sAuthToken", "sDeviceToken", "Otp", "token", "authToken", "password", "deviceToken",
    "sDeviceId"};

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The quote that opens or closes a JSON string at `p`: `"`, or `\"` inside a JSON text that is
// itself held in a string. Returns its length (0 when there is none).
size_t QuoteAt(const std::string& s, size_t p) {
    if (p < s.size() && s[p] == '"') return 1;
    if (p + 1 < s.size() && s[p] == '\\' && s[p + 1] == '"') return 2;
    return 0;
}

void MaskKeyValues(std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsWordChar(s[i]) || (i > 0 && IsWordChar(s[i - 1]))) continue;
        size_t end = i;
        while (end < s.size() && IsWordChar(s[end])) ++end;
        std::string_view word(s.data() + i, end - i);
        bool secret = std::any_of(kSecretKeys.begin(), kSecretKeys.end(),
                                  [&](std::string_view k) { return EqualsNoCase(word, k); });
        if (!secret) {
            i = end - 1;
            continue;
        }
        size_t p = end;
        // The closing quote of a JSON key: the value then belongs to JSON, and stays JSON.
        const size_t keyQuote = QuoteAt(s, p);
        p += keyQuote;
        while (p < s.size() && s[p] == ' ') ++p;
        if (p >= s.size() || (s[p] != ':' && s[p] != '=')) {
            i = end - 1;
            continue;
        }
        ++p;
        while (p < s.size() && s[p] == ' ') ++p;
        const size_t quote = QuoteAt(s, p);
        p += quote;
        size_t v = p;
        if (quote > 0) {
            while (v < s.size() && QuoteAt(s, v) != quote) {
                if (quote == 1 && s[v] == '\\' && v + 1 < s.size()) ++v;
                ++v;
            }
        } else {
            while (v < s.size() && s[v] != '&' && s[v] != ',' && s[v] != ' ' && s[v] != '}' &&
                   s[v] != ']' && s[v] != ')' && s[v] != ';' && s[v] != '\n' && s[v] != '"' &&
                   s[v] != '\\')
                ++v;
        }
        if (v > p) {
            // An unquoted JSON value (a number, true) becomes a string, so the text still parses.
            std::string mask = "***";
            if (quote == 0 && keyQuote > 0) {
                const std::string q = keyQuote == 2 ? "\\\"" : "\"";
                mask = q + mask + q;
            }
            s.replace(p, v - p, mask);
            v = p + mask.size();
        }
        i = v > i ? v - 1 : i;
    }
}

bool IsNonAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}
bool IsEmailLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || IsNonAscii(c) ||
           std::strchr("._%+-", c) != nullptr;
}
bool IsEmailDomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || IsNonAscii(c) || c == '.' || c == '-';
}

// The length in bytes of the UTF-8 code point that starts at s[p] (1 for a stray byte).
size_t CodePointLength(const std::string& s, size_t p) {
    const auto lead = static_cast<unsigned char>(s[p]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 1;
    size_t len = 1;
    while (len < n && p + len < s.size() &&
           (static_cast<unsigned char>(s[p + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

// "jane.doe@example.com" -> "j***@example.com": the first character of the local part (a whole
// UTF-8 code point), "***", the separator and the domain. Also the percent-encoded separator
// "%40" of addresses and forms, and a quoted local part ("jane doe"@example.com ->
// "j***"@example.com). Every address of the line is masked.
void MaskEmails(std::string& s) {
    for (size_t at = 0; at < s.size(); ++at) {
        size_t sepLen = 0;
        if (s[at] == '@') sepLen = 1;
        else if (s.compare(at, 3, "%40") == 0) sepLen = 3;
        if (sepLen == 0) continue;
        size_t end = at + sepLen;
        while (end < s.size() && IsEmailDomainChar(s[end])) ++end;
        // A sentence may end right after the address.
        while (end > at + sepLen && (s[end - 1] == '.' || s[end - 1] == '-')) --end;
        if (end == at + sepLen) continue;

        size_t start = at;
        bool quoted = false;
        size_t quoteLen = 1;
        if (at >= 2 && s[at - 1] == '"' && s[at - 2] == '\\') {
            // A quoted local part inside a JSON string: \"jane doe\"@example.com.
            size_t open = at - 2;
            while (open >= 2 && !(s[open - 1] == '"' && s[open - 2] == '\\') &&
                   s[open - 1] != '\n' && at - open < 256)
                --open;
            if (open >= 2 && s[open - 1] == '"' && s[open - 2] == '\\' && open < at - 2) {
                start = open - 2;
                quoted = true;
                quoteLen = 2;
            }
        } else if (at > 0 && s[at - 1] == '"') {
            // A quoted local part: back to the opening quote on the same line.
            size_t open = at - 1;
            while (open > 0 && s[open - 1] != '"' && s[open - 1] != '\n' && at - open < 256)
                --open;
            if (open > 0 && s[open - 1] == '"' && open < at - 1) {
                start = open - 1;
                quoted = true;
            }
        }
        if (!quoted) {
            while (start > 0 && IsEmailLocalChar(s[start - 1])) --start;
            // Continuation bytes belong to the code point they follow; never start inside one.
            while (start < at && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) ++start;
        }
        if (start == at) continue;
        // A JSON escape "\u00e9" as the first character is kept whole, so the text stays JSON.
        size_t first = quoted ? 0 : CodePointLength(s, start);
        if (!quoted && start > 0 && s[start - 1] == '\\' && s[start] == 'u' && start + 5 <= at) {
            --start;
            first = 6;
        }

        std::string masked;
        if (quoted) {
            const std::string q = s.substr(start, quoteLen);
            masked += q;
            masked += s.substr(start + quoteLen, CodePointLength(s, start + quoteLen));
            masked += "***" + q;
        } else {
            masked += s.substr(start, first);
            masked += "***";
        }
        masked += s.substr(at, end - start - (at - start));
        s.replace(start, end - start, masked);
        at = start + masked.size() - 1;
    }
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

std::optional<Level> ParseLevel(std::string_view name) {
    for (Level level : {Level::Debug, Level::Info, Level::Warning, Level::Error}) {
        const std::string_view known = LevelName(level);
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return level;
    }
    return std::nullopt;
}

void SetMinLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().minLevel = level;
}

Level MinLevel() {
    std::lock_guard lock(state().mutex);
    return state().minLevel;
}

namespace {

bool WouldWriteLocked(const State& st, Level level) {
    if (st.console && level >= st.minLevel) return true;
    for (const CaptureSink* sink : st.captures)
        if (level >= sink->minLevel()) return true;
    return false;
}

}  // namespace

bool WouldWrite(Level level) {
    std::lock_guard lock(state().mutex);
    return WouldWriteLocked(state(), level);
}

void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().console = enabled;
}

void AddSecret(std::string_view secret) {
    if (secret.size() < 4) return;
    std::lock_guard lock(state().mutex);
    auto& list = state().secrets;
    if (std::find(list.begin(), list.end(), secret) == list.end()) list.emplace_back(secret);
    // Longest first, so a secret that contains another is masked whole.
    std::sort(list.begin(), list.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void ClearSecrets() {
    std::lock_guard lock(state().mutex);
    state().secrets.clear();
}

namespace {

/// Masks what Redact masks, in place.
void RedactInPlace(std::string& s, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        size_t pos = 0;
        while ((pos = s.find(secret, pos)) != std::string::npos) {
            s.replace(pos, secret.size(), "***");
            pos += 3;
        }
    }
    MaskKeyValues(s);
    MaskEmails(s);
}

}  // namespace

std::string Redact(std::string_view line) {
    std::vector<std::string> secrets;
    {
        std::lock_guard lock(state().mutex);
        secrets = state().secrets;
    }
    std::string s(line);
    RedactInPlace(s, secrets);
    return s;
}

struct SinkAccess {
    /// Redacts the state's line and hands it to every sink that takes `level`. Called with the
    /// state's lock held.
    static void Deliver(State& st, Level level) {
        RedactInPlace(st.line, st.secrets);
        for (CaptureSink* sink : st.captures)
            if (level >= sink->minLevel()) sink->Add(level, st.line);
        if (level < st.minLevel || !st.console) return;
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), st.line.c_str());
    }
};

void Write(Level level, std::string_view message) {
    State& st = state();
    std::lock_guard lock(st.mutex);
    if (!WouldWriteLocked(st, level)) return;
    st.line.assign(message);
    SinkAccess::Deliver(st, level);
}

void WritePieces(Level level, std::initializer_list<Piece> pieces) {
    State& st = state();
    std::lock_guard lock(st.mutex);
    if (!WouldWriteLocked(st, level)) return;
    st.line.clear();
    for (const Piece& piece : pieces) st.line.append(piece.view());
    SinkAccess::Deliver(st, level);
}

CaptureSink::CaptureSink() {
    // Room for the lines of a whole headless run at the default level, taken before it starts.
    lines_.reserve(256);
    text_.reserve(16 * 1024);
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

void CaptureSink::SetMinLevel(Level level) {
    std::lock_guard lock(state().mutex);
    minLevel_ = level;
}

CaptureSink::~CaptureSink() {
    std::lock_guard lock(state().mutex);
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void CaptureSink::Add(Level level, std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, text_.size(), message.size()});
    text_.append(message);
}

std::vector<Entry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    entries.reserve(lines_.size());
    for (const Line& line : lines_) entries.push_back({line.level, std::string(TextOf(line))});
    return entries;
}

bool CaptureSink::Contains(std::string_view text, Level atLeast) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level >= atLeast && TextOf(line).find(text) != std::string_view::npos;
    });
}

size_t CaptureSink::Count(Level level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    text_.clear();
}

}  // namespace engine::log
