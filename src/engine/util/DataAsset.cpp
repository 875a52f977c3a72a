#include "engine/util/DataAsset.h"

#include "engine/store/DataFolder.h"
#include "engine/util/Json.h"

namespace engine {

std::optional<nlohmann::json> ParseDataAsset(std::string_view text, std::string_view fileName,
                                             std::string& error) {
    auto document = ParseJson(text);
    if (!document) error = std::string(fileName) + ": not valid JSON";
    return document;
}

std::optional<std::string> ReadDataAssetText(const std::filesystem::path& file,
                                             std::string& error) {
    const auto bytes = DataFolder::ReadFile(file, kMaxDataAssetBytes);
    if (!bytes) {
        error = file.string() + ": cannot be read (missing, unreadable or larger than " +
                std::to_string(kMaxDataAssetBytes) + " bytes)";
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

const char* JsonKindName(const nlohmann::json& value) {
    using value_t = nlohmann::json::value_t;
    switch (value.type()) {
        case value_t::null:
            return "null";
        case value_t::object:
            return "an object";
        case value_t::array:
            return "a list";
        case value_t::string:
            return "a string";
        case value_t::boolean:
            return "a boolean";
        case value_t::binary:
            return "binary data";
        case value_t::discarded:
            return "nothing";
        default:
            return "a number";
    }
}

}  // namespace engine
