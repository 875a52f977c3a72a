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
    State() {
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
        if (p < s.size() && s[p] == '"') ++p;  // closing quote of a JSON key
        while (p < s.size() && s[p] == ' ') ++p;
        if (p >= s.size() || (s[p] != ':' && s[p] != '=')) {
            i = end - 1;
            continue;
        }
        ++p;
        while (p < s.size() && s[p] == ' ') ++p;
        bool quoted = p < s.size() && s[p] == '"';
        if (quoted) ++p;
        size_t v = p;
        if (quoted) {
            while (v < s.size() && s[v] != '"') {
                if (s[v] == '\\' && v + 1 < s.size()) ++v;
                ++v;
            }
        } else {
            while (v < s.size() && s[v] != '&' && s[v] != ',' && s[v] != ' ' && s[v] != '}' &&
                   s[v] != ']' && s[v] != ')' && s[v] != ';' && s[v] != '\n')
                ++v;
        }
        if (v > p) s.replace(p, v - p, "***");
        i = p + 2;
    }
}

bool IsEmailLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._%+-", c) != nullptr;
}
bool IsEmailDomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// "jane.doe@example.com" -> "j***@e***.com"; also the percent-encoded form "%40".
void MaskEmails(std::string& s) {
    for (size_t at = 0; at < s.size(); ++at) {
        size_t sepLen = 0;
        if (s[at] == '@') sepLen = 1;
        else if (s.compare(at, 3, "%40") == 0) sepLen = 3;
        if (sepLen == 0) continue;
        size_t start = at;
        while (start > 0 && IsEmailLocalChar(s[start - 1])) --start;
        size_t end = at + sepLen;
        while (end < s.size() && IsEmailDomainChar(s[end])) ++end;
        if (start == at || end == at + sepLen) continue;
        std::string domain = s.substr(at + sepLen, end - at - sepLen);
        size_t dot = domain.rfind('.');
        std::string masked;
        masked += s[start];
        masked += "***@";
        masked += domain[0];
        masked += "***";
        if (dot != std::string::npos && dot > 0) masked += domain.substr(dot);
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

bool WouldWrite(Level level) {
    std::lock_guard lock(state().mutex);
    const State& st = state();
    return !st.captures.empty() || (st.console && level >= st.minLevel);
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

static std::string RedactLocked(std::string_view line, const std::vector<std::string>& secrets) {
    std::string s(line);
    for (const auto& secret : secrets) {
        size_t pos = 0;
        while ((pos = s.find(secret, pos)) != std::string::npos) {
            s.replace(pos, secret.size(), "***");
            pos += 3;
        }
    }
    MaskKeyValues(s);
    MaskEmails(s);
    return s;
}

std::string Redact(std::string_view line) {
    std::vector<std::string> secrets;
    {
        std::lock_guard lock(state().mutex);
        secrets = state().secrets;
    }
    return RedactLocked(line, secrets);
}

void Write(Level level, std::string_view message) {
    State& st = state();
    std::lock_guard lock(st.mutex);
    if (level < st.minLevel && st.captures.empty()) return;
    std::string clean = RedactLocked(message, st.secrets);
    for (CaptureSink* sink : st.captures) sink->Add(level, clean);
    if (level < st.minLevel || !st.console) return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), clean.c_str());
}

CaptureSink::CaptureSink() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

CaptureSink::~CaptureSink() {
    std::lock_guard lock(state().mutex);
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void CaptureSink::Add(Level level, std::string message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::move(message)});
}

std::vector<Entry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool CaptureSink::Contains(std::string_view text, Level atLeast) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level >= atLeast && e.message.find(text) != std::string::npos;
    });
}

size_t CaptureSink::Count(Level level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.level == level; }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine::log
