#pragma once
// Standard Base64 (RFC 4648 section 4: "A-Z a-z 0-9 + /", "=" padding).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

/// Encodes with padding, so the length is always a multiple of 4.
std::string Encode(std::span<const uint8_t> bytes);
std::string Encode(std::string_view bytes);

/// Strict decoding: nullopt unless the text is a whole number of 4-character groups of the
/// standard alphabet, with "=" only as one or two final padding characters and zero unused
/// bits before the padding (so every accepted text is exactly what Encode would produce).
/// Whitespace, line breaks and the URL-safe alphabet ("-", "_") are rejected. Empty text
/// decodes to no bytes.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);
/// As Decode, returning the bytes as a string.
std::optional<std::string> DecodeToString(std::string_view text);

}  // namespace engine::Base64
