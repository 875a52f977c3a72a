#pragma once
// Reads server messages (JSON objects) into the plain records of this folder.
//
// Every record lists its fields, in declared order, in a member template
//
//     template <class Fields> void VisitFields(Fields& f) { f("success", success); ... }
//
// whose keys are the wire keys. ReadMessage walks that list:
//   - an absent key, or a key holding null, leaves the field at its default;
//   - keys the record does not declare are ignored;
//   - int fields take JSON numbers that are whole and fit a 32-bit signed integer (12.0 counts
//     as 12); text fields take strings; bool fields take true and false; record fields take
//     objects; list fields take arrays of objects; `nlohmann::json` fields ("any") take anything.
// A value of another kind or out of range anywhere in the message, or a message that is not a
// JSON object at all, makes the whole record read as defaults and ReadMessage return false, with
// the first problem described (for example "oUserInfo.nScore: expected a whole number").
// Callers then treat the reply as a failure: a record of defaults has "success" 0.
//
// Nothing here throws or logs.

#include <climits>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace game {

class MessageReader;

template <class R>
concept MessageRecord = std::default_initializable<R> && requires(R record, MessageReader& r) {
    record.VisitFields(r);
};

class MessageReader {
public:
    /// Reads the fields of one object; `path` prefixes the keys in the problem text.
    MessageReader(const nlohmann::json& object, std::string path);

    void operator()(std::string_view key, int& field);
    void operator()(std::string_view key, std::string& field);
    void operator()(std::string_view key, bool& field);
    /// A value of any kind, kept as it came.
    void operator()(std::string_view key, nlohmann::json& field);

    template <MessageRecord R>
    void operator()(std::string_view key, R& field) {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_object()) return Fail(key, "expected an object");
        R read{};
        MessageReader nested(*value, Path(key) + ".");
        read.VisitFields(nested);
        if (!nested.ok()) return Adopt(nested);
        field = std::move(read);
    }

    template <MessageRecord R>
    void operator()(std::string_view key, std::vector<R>& field) {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) return Fail(key, "expected a list");
        std::vector<R> read;
        read.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const nlohmann::json& element = (*value)[i];
            const std::string where = Path(key) + "[" + std::to_string(i) + "]";
            if (!element.is_object()) {
                if (ok_) problem_ = where + ": expected an object";
                ok_ = false;
                return;
            }
            R row{};
            MessageReader nested(element, where + ".");
            row.VisitFields(nested);
            if (!nested.ok()) return Adopt(nested);
            read.push_back(std::move(row));
        }
        field = std::move(read);
    }

    /// False once any field was of the wrong kind or out of range (or the object was none).
    bool ok() const { return ok_; }
    /// The first problem found, or empty.
    const std::string& problem() const { return problem_; }

private:
    /// The value under `key`, or nullptr when it is absent or null.
    const nlohmann::json* Find(std::string_view key) const;
    std::string Path(std::string_view key) const { return path_ + std::string(key); }
    void Fail(std::string_view key, const char* what);
    void Adopt(const MessageReader& nested);

    const nlohmann::json& object_;
    std::string path_;
    bool ok_ = true;
    std::string problem_;
};

/// Reads `value` into `out` (see the top of this file). On false `out` holds a record of
/// defaults and `problem`, when given, says why.
template <MessageRecord R>
bool ReadMessage(const nlohmann::json& value, R& out, std::string* problem = nullptr) {
    out = R{};
    if (!value.is_object()) {
        if (problem) *problem = "the message is not a JSON object";
        return false;
    }
    R read{};
    MessageReader reader(value, "");
    read.VisitFields(reader);
    if (!reader.ok()) {
        if (problem) *problem = reader.problem();
        return false;
    }
    out = std::move(read);
    return true;
}

/// As above, from JSON text; text that is not JSON reads as defaults.
template <MessageRecord R>
bool ReadMessage(std::string_view text, R& out, std::string* problem = nullptr) {
    const std::optional<nlohmann::json> value = engine::ParseJson(text);
    if (!value) {
        out = R{};
        if (problem) *problem = "the message is not JSON";
        return false;
    }
    return ReadMessage(*value, out, problem);
}

}  // namespace game
