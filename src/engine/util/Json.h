#pragma once
// JSON and URL-text helpers that never throw. Server replies and save files are outside input:
// a malformed document or a field of the wrong kind reads as "absent" and the caller's default
// applies, instead of an exception reaching game code.
//
// Typed getters read `json[key]` and return `def` when the value is not an object, the key is
// absent, the value is null, or the value is of another kind:
//   GetInt, GetInt64  integral numbers in range only. A float value counts only when it is
//                     integral (12.0 reads as 12, 12.5 as the default). Text ("12") and
//                     booleans read as the default; so does a number outside the type's range.
//   GetFloat, GetDouble  any number, integral or not. Text and booleans read as the default;
//                     GetFloat also gives the default for a value beyond the float range.
//   GetString         text only (a number is not turned into text).
//   GetBool           true/false only (0 and 1 read as the default).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Arrays and objects nested deeper than this are refused by ParseJson.
inline constexpr size_t kMaxJsonDepth = 128;

/// The parsed document, or nullopt for any syntax error, empty text, trailing garbage, a NUL
/// byte anywhere or nesting deeper than kMaxJsonDepth. Comments are not JSON and are rejected.
/// Logs nothing: the caller knows what the text was and how to report it.
std::optional<nlohmann::json> ParseJson(std::string_view text);

/// Compact JSON text of `value`; bytes that are not valid UTF-8 inside strings are replaced by
/// U+FFFD instead of failing.
std::string DumpJson(const nlohmann::json& value);

int GetInt(const nlohmann::json& object, std::string_view key, int def);
int64_t GetInt64(const nlohmann::json& object, std::string_view key, int64_t def);
float GetFloat(const nlohmann::json& object, std::string_view key, float def);
double GetDouble(const nlohmann::json& object, std::string_view key, double def);
std::string GetString(const nlohmann::json& object, std::string_view key, std::string def);
bool GetBool(const nlohmann::json& object, std::string_view key, bool def);

/// Percent-encodes every byte outside the unreserved set of RFC 3986 (ASCII letters, digits,
/// "-", ".", "_", "~") as "%XX" with upper-case hex digits; multi-byte UTF-8 characters are
/// encoded byte by byte. A space becomes "%20" and "+" becomes "%2B".
std::string PercentEncode(std::string_view text);

/// Decodes "%XX" escapes (either case of hex digit). Every other byte, "+" included, is kept as
/// it is. nullopt when a "%" is not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace engine
