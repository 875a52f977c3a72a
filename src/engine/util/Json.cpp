#include "engine/util/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

// The value under `key`, or null when `object` is not an object or lacks the key.
const json* Find(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    return &*it;
}

// An integral value of any JSON number kind, within [lo, hi].
template <class T>
std::optional<T> Integral(const json& value) {
    constexpr T lo = std::numeric_limits<T>::min();
    constexpr T hi = std::numeric_limits<T>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(hi)) return std::nullopt;
        return static_cast<T>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<json::number_integer_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<T>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<json::number_float_t>();
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        // -2^63 and 2^31 etc. are exact in double; the upper test is exclusive because
        // hi + 1 is the first value out of range.
        if (d < static_cast<double>(lo) || d >= -static_cast<double>(lo)) return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

std::optional<double> Number(const json& value) {
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<json::number_unsigned_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<json::number_integer_t>());
    if (value.is_number_float()) return value.get<json::number_float_t>();
    return std::nullopt;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The deepest nesting of arrays and objects in `text`, counting brackets outside strings. The
// text need not be valid JSON; the parser judges that afterwards.
size_t NestingDepth(std::string_view text) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    // The parser stops at a NUL byte as if the text ended there; JSON never contains a raw NUL,
    // so a text with one is malformed, whatever follows it.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    // Copying, comparing and printing a document recurse once per level; refusing absurd
    // nesting here keeps a hostile reply from overflowing the stack later.
    if (NestingDepth(text) > kMaxJsonDepth) return std::nullopt;
    try {
        json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    } catch (...) {
        // allow_exceptions=false covers syntax errors; this is for running out of memory.
        return std::nullopt;
    }
}

std::string DumpJson(const nlohmann::json& value) {
    try {
        return value.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (...) {
        return "null";
    }
}

int GetInt(const nlohmann::json& object, std::string_view key, int def) {
    const json* v = Find(object, key);
    if (!v) return def;
    return Integral<int>(*v).value_or(def);
}

int64_t GetInt64(const nlohmann::json& object, std::string_view key, int64_t def) {
    const json* v = Find(object, key);
    if (!v) return def;
    return Integral<int64_t>(*v).value_or(def);
}

float GetFloat(const nlohmann::json& object, std::string_view key, float def) {
    const json* v = Find(object, key);
    if (!v) return def;
    const std::optional<double> d = Number(*v);
    if (!d || !std::isfinite(*d) || std::abs(*d) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(*d);
}

double GetDouble(const nlohmann::json& object, std::string_view key, double def) {
    const json* v = Find(object, key);
    if (!v) return def;
    const std::optional<double> d = Number(*v);
    if (!d || !std::isfinite(*d)) return def;
    return *d;
}

std::string GetString(const nlohmann::json& object, std::string_view key, std::string def) {
    const json* v = Find(object, key);
    if (!v || !v->is_string()) return def;
    return v->get_ref<const json::string_t&>();
}

bool GetBool(const nlohmann::json& object, std::string_view key, bool def) {
    const json* v = Find(object, key);
    if (!v || !v->is_boolean()) return def;
    return v->get<bool>();
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>((hi << 4) | lo);
        i += 2;
    }
    return out;
}

}  // namespace engine
