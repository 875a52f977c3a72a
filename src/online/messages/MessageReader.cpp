/*
 * Turns JSON values into record fields, checking kind and range on the way. A field operator looks
 * its key up through Find and then stores the value, leaves the default or calls Fail. The first
 * Fail on a used field settles the outcome, but later fields are still read, so the lists in the
 * report go on filling. Adopt merges a nested reader's findings into its parent.
 */
#include "online/messages/MessageReader.h"

#include <cstdint>

namespace game {

MessageReader::MessageReader(const nlohmann::json& object, std::string path, bool unused)
    : object_(object), path_(std::move(path)), unused_(unused) {
    if (!object_.is_object()) {
        ok_ = false;
        report_.problem =
            (path_.empty() ? std::string("message") : path_) + ": expected an object";
    }
}

const nlohmann::json* MessageReader::Find(std::string_view key, FieldUse use) {
    // The constructor has already recorded this problem, so the fields are not listed as missing
    // as well.
    if (!object_.is_object()) return nullptr;
    auto found = object_.find(std::string(key));
    if (found == object_.end() || found->is_null()) {
        // An absent required field is only listed; ok_ stays true.
        if (use == FieldUse::Required && !unused_) report_.missing.push_back(Path(key));
        return nullptr;
    }
    return &*found;
}

void MessageReader::Fail(std::string_view key, const char* what, FieldUse use) {
    const std::string text = Path(key) + ": " + what;
    if (Unused(use)) {
        report_.ignored.push_back(text);
        return;
    }
    if (ok_) report_.problem = text;
    ok_ = false;
}

// Nested paths already carry the parent's prefix, so the lists are appended as they are, even when
// the nested reading failed.
void MessageReader::Adopt(const MessageReader& nested) {
    const ReadReport& inner = nested.report();
    report_.ignored.insert(report_.ignored.end(), inner.ignored.begin(), inner.ignored.end());
    report_.missing.insert(report_.missing.end(), inner.missing.begin(), inner.missing.end());
    if (nested.ok()) return;
    if (ok_) report_.problem = inner.problem;
    ok_ = false;
}

void MessageReader::operator()(std::string_view key, int& field, FieldUse use) {
    const nlohmann::json* value = Find(key, use);
    if (!value) return;
    // Tested first because is_number_integer also holds for unsigned values: 18446744073709551615
    // read as int64 would turn into -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return Fail(key, "number out of range", use);
        field = static_cast<int>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return Fail(key, "number out of range", use);
        field = static_cast<int>(n);
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return Fail(key, "expected a whole number", use);
        // Checked before the cast, since converting a double outside the int range is undefined.
        if (d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) {
            return Fail(key, "number out of range", use);
        }
        field = static_cast<int>(d);
    } else {
        Fail(key, "expected a whole number", use);
    }
}

void MessageReader::operator()(std::string_view key, std::string& field, FieldUse use) {
    const nlohmann::json* value = Find(key, use);
    if (!value) return;
    if (!value->is_string()) return Fail(key, "expected a text", use);
    field = value->get<std::string>();
}

void MessageReader::operator()(std::string_view key, bool& field, FieldUse use) {
    const nlohmann::json* value = Find(key, use);
    if (!value) return;
    if (!value->is_boolean()) return Fail(key, "expected true or false", use);
    field = value->get<bool>();
}

void MessageReader::operator()(std::string_view key, nlohmann::json& field, FieldUse use) {
    const nlohmann::json* value = Find(key, use);
    if (value) field = *value;
}

}  // namespace game
