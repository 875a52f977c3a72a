#include "online/messages/MessageReader.h"

#include <cstdint>

namespace game {

MessageReader::MessageReader(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) {
        ok_ = false;
        problem_ = (path_.empty() ? std::string("message") : path_) + ": expected an object";
    }
}

const nlohmann::json* MessageReader::Find(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    auto found = object_.find(std::string(key));
    if (found == object_.end() || found->is_null()) return nullptr;
    return &*found;
}

void MessageReader::Fail(std::string_view key, const char* what) {
    if (ok_) problem_ = Path(key) + ": " + what;
    ok_ = false;
}

void MessageReader::Adopt(const MessageReader& nested) {
    if (ok_) problem_ = nested.problem();
    ok_ = false;
}

void MessageReader::operator()(std::string_view key, int& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return Fail(key, "number out of range");
        field = static_cast<int>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return Fail(key, "number out of range");
        field = static_cast<int>(n);
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return Fail(key, "expected a whole number");
        if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) {
            return Fail(key, "number out of range");
        }
        field = static_cast<int>(d);
    } else {
        Fail(key, "expected a whole number");
    }
}

void MessageReader::operator()(std::string_view key, std::string& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Fail(key, "expected a text");
    field = value->get<std::string>();
}

void MessageReader::operator()(std::string_view key, bool& field) {
    const nlohmann::json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Fail(key, "expected true or false");
    field = value->get<bool>();
}

void MessageReader::operator()(std::string_view key, nlohmann::json& field) {
    const nlohmann::json* value = Find(key);
    if (value) field = *value;
}

}  // namespace game
