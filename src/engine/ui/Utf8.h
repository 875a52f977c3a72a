#pragma once
// UTF-8 helpers for text entry. Lengths that a player sees (an input field's character limit, the
// six characters of a one-time password) count code points, not bytes. Malformed input never
// throws: each byte that does not start a valid sequence counts as one code point and decodes to
// U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// The code points of `text`; malformed bytes become U+FFFD, one per byte.
std::vector<char32_t> Decode(std::string_view text);
/// Appends the UTF-8 form of `cp` (surrogates and values past U+10FFFF become U+FFFD).
void Append(std::string& out, char32_t cp);
std::string Encode(const std::vector<char32_t>& codePoints);

/// Number of code points, counted as Decode counts them.
size_t CountCodePoints(std::string_view text);
/// The first `maxCodePoints` code points of `text`, never cutting a sequence in half.
std::string_view TruncateCodePoints(std::string_view text, size_t maxCodePoints);
/// `text` without its last code point ("" stays "").
std::string_view DropLastCodePoint(std::string_view text);
/// `text` with every malformed byte replaced by U+FFFD.
std::string Sanitize(std::string_view text);

}  // namespace engine::Utf8
