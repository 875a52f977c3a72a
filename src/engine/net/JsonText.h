#pragma once
// Reading JSON text that came over the network, without exceptions and without nesting deep
// enough to exhaust the stack of whoever later walks or prints the value.

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::net {

/// Deepest nesting of arrays and objects accepted from the network.
inline constexpr std::size_t kMaxJsonDepth = 128;

/// Parses `text` as one JSON value. Returns nothing for malformed text or nesting deeper than
/// kMaxJsonDepth.
std::optional<nlohmann::json> ParseJsonText(std::string_view text);

}  // namespace engine::net
