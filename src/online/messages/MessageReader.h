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

/// How the game uses a field (see the top of this file).
enum class FieldUse { Read, Unused, Required };

/// What a reading found besides the values.
struct ReadReport {
    /// The problem that made the reading fail, or empty.
    std::string problem;
    /// Fields of another kind that nothing reads, left at their defaults ("response: expected
    /// an object").
    std::vector<std::string> ignored;
    /// Required fields that were absent (their paths).
    std::vector<std::string> missing;
};

template <class R>
concept MessageRecord = std::default_initializable<R> && requires(R record, MessageReader& r) {
    record.VisitFields(r);
};

class MessageReader {
public:
    /// Reads the fields of one object; `path` prefixes the keys in the problem text.
    /// `unused`: everything read through this reader is unused (it reads an unused record).
    MessageReader(const nlohmann::json& object, std::string path, bool unused = false);

    void operator()(std::string_view key, int& field, FieldUse use = FieldUse::Read);
    void operator()(std::string_view key, std::string& field, FieldUse use = FieldUse::Read);
    void operator()(std::string_view key, bool& field, FieldUse use = FieldUse::Read);
    /// A value of any kind, kept as it came.
    void operator()(std::string_view key, nlohmann::json& field, FieldUse use = FieldUse::Read);

    template <MessageRecord R>
    void operator()(std::string_view key, R& field, FieldUse use = FieldUse::Read) {
        const nlohmann::json* value = Find(key, use);
        if (!value) return;
        if (!value->is_object()) return Fail(key, "expected an object", use);
        R read{};
        MessageReader nested(*value, Path(key) + ".", Unused(use));
        read.VisitFields(nested);
        Adopt(nested);
        if (!nested.ok()) return;
        field = std::move(read);
    }

    template <MessageRecord R>
    void operator()(std::string_view key, std::vector<R>& field, FieldUse use = FieldUse::Read) {
        const nlohmann::json* value = Find(key, use);
        if (!value) return;
        if (!value->is_array()) return Fail(key, "expected a list", use);
        std::vector<R> read;
        read.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const nlohmann::json& element = (*value)[i];
            const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
            if (!element.is_object()) return Fail(where, "expected an object", use);
            R row{};
            MessageReader nested(element, Path(where) + ".", Unused(use));
            row.VisitFields(nested);
            Adopt(nested);
            if (!nested.ok()) return;
            read.push_back(std::move(row));
        }
        field = std::move(read);
    }

    /// False once a read field was of the wrong kind or out of range (or the object was none).
    bool ok() const { return ok_; }
    /// The first problem found, or empty.
    const std::string& problem() const { return report_.problem; }
    /// Everything found so far.
    const ReadReport& report() const { return report_; }

private:
    bool Unused(FieldUse use) const { return unused_ || use == FieldUse::Unused; }
    /// The value under `key`, or nullptr when it is absent or null (a required field's absence
    /// is noted).
    const nlohmann::json* Find(std::string_view key, FieldUse use);
    std::string Path(std::string_view key) const { return path_ + std::string(key); }
    /// A value of the wrong kind: fails the reading, or for an unused field only notes it.
    void Fail(std::string_view key, const char* what, FieldUse use);
    /// Takes over what a nested reader found.
    void Adopt(const MessageReader& nested);

    const nlohmann::json& object_;
    std::string path_;
    bool unused_ = false;
    bool ok_ = true;
    ReadReport report_;
};

/// Reads `value` into `out` (see the top of this file). On false `out` holds a record of
/// defaults and the report's problem says why.
template <MessageRecord R>
bool ReadMessage(const nlohmann::json& value, R& out, ReadReport& report) {
    out = R{};
    report = ReadReport{};
    if (!value.is_object()) {
        report.problem = "the message is not a JSON object";
        return false;
    }
    R read{};
    MessageReader reader(value, "");
    read.VisitFields(reader);
    report = reader.report();
    if (!reader.ok()) return false;
    out = std::move(read);
    return true;
}

/// As above, from JSON text; text that is not JSON reads as defaults.
template <MessageRecord R>
bool ReadMessage(std::string_view text, R& out, ReadReport& report) {
    const std::optional<nlohmann::json> value = engine::ParseJson(text);
    if (!value) {
        out = R{};
        report = ReadReport{};
        report.problem = "the message is not JSON";
        return false;
    }
    return ReadMessage(*value, out, report);
}

/// The same, with only the problem wanted.
template <MessageRecord R>
bool ReadMessage(const nlohmann::json& value, R& out, std::string* problem = nullptr) {
    ReadReport report;
    const bool ok = ReadMessage(value, out, report);
    if (problem) *problem = report.problem;
    return ok;
}

template <MessageRecord R>
bool ReadMessage(std::string_view text, R& out, std::string* problem = nullptr) {
    ReadReport report;
    const bool ok = ReadMessage(text, out, report);
    if (problem) *problem = report.problem;
    return ok;
}

}  // namespace game
