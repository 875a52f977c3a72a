#pragma once
// Reading tunable data assets (assets/data/*.json): the file is read with a size bound and parsed
// without exceptions, and every problem comes back as one message that names the file.

#include <cstddef>
#include <initializer_list>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Largest data asset read; the real ones are a few kilobytes.
inline constexpr size_t kMaxDataAssetBytes = 1u << 20;

/// The asset's text, or nullopt with `error` set to "<file>: <what is wrong>" when the file is
/// missing, unreadable, not a regular file or larger than kMaxDataAssetBytes. Logs nothing.
std::optional<std::string> ReadDataAssetText(const std::filesystem::path& file, std::string& error);

/// The document of `text` (the contents of `fileName`), or nullopt with `error` set.
std::optional<nlohmann::json> ParseDataAsset(std::string_view text, std::string_view fileName,
                                             std::string& error);
/// As ParseDataAsset, for an asset whose document is an object: any other document is refused
/// with "<file>: (top level): expected an object, found a list".
std::optional<nlohmann::json> ParseDataAssetObject(std::string_view text, std::string_view fileName,
                                                   std::string& error);

/// Collects the first problem found in an asset, as "<file>: <field path>: <problem>", and
/// reads the kinds of value every asset has, with one wording for each mistake. Readers of
/// particular assets derive from it and add their own rules. A reader that finds a problem
/// records it and returns nullptr or nullopt; the caller carries on with a default, and only
/// the first problem is reported.
class DataAssetReader {
public:
    explicit DataAssetReader(std::string_view fileName) : file_(fileName) {}

    bool failed() const { return !error_.empty(); }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Records `problem` at `field` unless an earlier problem was recorded.
    void Fail(const std::string& field, const std::string& problem);

    /// The field `key` of `object` (at `path`), or nullptr when absent: "<path.key>: missing"
    /// when `required`.
    const nlohmann::json* Find(const nlohmann::json& object, const std::string& path,
                               const char* key, bool required = true);
    /// The field as an object: "expected an object, found a list".
    const nlohmann::json* Object(const nlohmann::json& object, const std::string& path,
                                 const char* key, bool required = true);
    /// The field as a list: "expected a list, found a number".
    const nlohmann::json* List(const nlohmann::json& object, const std::string& path,
                               const char* key, bool required = true);
    /// Whether `value` at `field` is an object: "expected an object, found a string".
    bool IsObject(const nlohmann::json& value, const std::string& field);
    /// Whether `value` at `field` is a number: "expected a number, found a string".
    bool IsNumber(const nlohmann::json& value, const std::string& field);
    /// A whole number: "expected a whole number, found 2.5" (or "found a string"). A number
    /// beyond the 64-bit range reads as the nearest end of it, so a bound check still refuses it.
    std::optional<long long> WholeNumber(const nlohmann::json& value, const std::string& field);
    /// A number the game keeps as a float: "expected a number within the float range, found
    /// 1e+300".
    std::optional<float> FloatNumber(const nlohmann::json& value, const std::string& field);
    /// A text: "expected a text, found a number".
    const std::string* Text(const nlohmann::json& value, const std::string& field);
    /// Refuses a count or size above `bound`, naming both:
    ///   "<file>: <field>: expected at most <bound><unit>, found <value>"
    /// Every count the data gives is bounded, so no asset can make the game build more than
    /// its content needs with a wide margin. True when the value is within the bound.
    bool AtMost(const std::string& field, long long value, long long bound, const char* unit = "");
    /// Refuses keys other than `known`, so a misspelt field is reported instead of ignored.
    void OnlyKnown(const nlohmann::json& object, const std::string& path,
                   std::initializer_list<const char*> known);
    void OnlyKnown(const nlohmann::json& object, const std::string& path,
                   const std::vector<const char*>& known);
    /// "path.key", or "key" at the top level.
    static std::string Join(const std::string& path, const std::string& key);
    /// "list[i]".
    static std::string Index(const std::string& list, size_t i);

private:
    std::string file_;
    std::string error_;
};

/// "an object", "a list", "a string", "a number", ... for messages about a value of the wrong kind.
const char* JsonKindName(const nlohmann::json& value);

}  // namespace engine
