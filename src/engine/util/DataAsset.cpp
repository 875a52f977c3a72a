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

void DataAssetReader::Fail(const std::string& field, const std::string& problem) {
    if (error_.empty()) error_ = file_ + ": " + field + ": " + problem;
}

void DataAssetReader::OnlyKnown(const nlohmann::json& object, const std::string& path,
                                std::initializer_list<const char*> known) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool listed = false;
        for (const char* k : known) listed = listed || it.key() == k;
        if (!listed) Fail(Join(path, it.key()), "unknown field");
    }
}

std::string DataAssetReader::Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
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
