#pragma once
// Reading tunable data assets (assets/data/*.json): the file is read with a size bound and parsed
// without exceptions, and every problem comes back as one message that names the file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Largest data asset read; the real ones are a few kilobytes.
inline constexpr size_t kMaxDataAssetBytes = 1u << 20;

/// The asset's text, or nullopt with `error` set to "<file>: <what is wrong>" when the file is
/// missing, unreadable or too large.
std::optional<std::string> ReadDataAssetText(const std::filesystem::path& file, std::string& error);

/// The document of `text` (the contents of `fileName`), or nullopt with `error` set.
std::optional<nlohmann::json> ParseDataAsset(std::string_view text, std::string_view fileName,
                                             std::string& error);

/// "an object", "a list", "a string", "a number", ... for messages about a value of the wrong kind.
const char* JsonKindName(const nlohmann::json& value);

}  // namespace engine
