/*
 * Stores a JSON value as a CBOR map of two entries, a type name and the value itself, and reads it
 * back. EncodeValue makes such bytes and WriteBytes puts bytes on disk. Decoding starts from a
 * file in ReadValue or from Base64 text in DecodeText, and both paths meet in DecodeBytes, which
 * limits the size, walks the bytes with CborCheck, parses them and compares the type name before
 * it hands out the value. A decoding failure gives nullopt with a message in the error argument,
 * which callers can pass to a Report function for logging.
 */
#include "foundation/SerializedSave.h"

#include <system_error>

#include "engine/store/DataFolder.h"
#include "engine/util/Base64.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "foundation/SaveJsonFile.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Both keys are part of the stored format: after a change to either, DecodeBytes would refuse the
// files written before it.
constexpr const char* kTypeKey = "type";
constexpr const char* kValueKey = "value";

/// Walks one CBOR data item at bytes[pos] and the items inside it without building anything.
/// Every declared length must fit in the bytes that are left (an array or map item takes at
/// least one byte), so no later step can be made to allocate for data that is not there.
/// Indefinite lengths and tags are refused: the writer never makes them.
class CborCheck {
public:
    explicit CborCheck(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Expects exactly one item that uses up the whole span, so a valid item followed by even one
    // more byte is refused.
    bool Whole(std::string& error) {
        if (!Item(0, error)) return false;
        if (pos_ != bytes_.size()) {
            error = "trailing bytes after the stored value";
            return false;
        }
        return true;
    }

private:
    size_t Left() const { return bytes_.size() - pos_; }

    // Reads the number belonging to an item's first byte. An info below 24 is the number itself;
    // 24 to 27 say that it follows in 1, 2, 4 or 8 bytes. On success pos_ stands just after the
    // number.
    bool Argument(uint8_t info, uint64_t& value, std::string& error) {
        if (info < 24) {
            value = info;
            return true;
        }
        size_t size = 0;
        switch (info) {
            case 24:
                size = 1;
                break;
            case 25:
                size = 2;
                break;
            case 26:
                size = 4;
                break;
            case 27:
                size = 8;
                break;
            default:
                error = info == 31 ? "indefinite lengths are not used in save files"
                                   : "malformed item header";
                return false;
        }
        // Has to come before the loop below, which indexes bytes_ without a check of its own.
        if (Left() < size) {
            error = "truncated item header";
            return false;
        }
        value = 0;
        // The most significant byte comes first: info 25 followed by 0x01 0x2C gives (1 << 8) | 44
        // = 300.
        for (size_t i = 0; i < size; ++i) value = (value << 8) | bytes_[pos_++];
        return true;
    }

    // Checks one item and, by recursion, everything inside it, leaving pos_ just past its end.
    // After a false result pos_ may stand in the middle of the item, so the walk can't be resumed.
    bool Item(int depth, std::string& error) {
        // Bounds the recursion and so the stack it uses. The envelope map is at depth 0, which
        // puts its keys and the stored value at depth 1.
        if (depth > SerializedSave::kMaxDepth) {
            error = "values nested deeper than " + std::to_string(SerializedSave::kMaxDepth);
            return false;
        }
        if (Left() == 0) {
            error = "truncated value";
            return false;
        }
        const uint8_t initial = bytes_[pos_++];
        // The top three bits are the kind and the low five the info: 0xA2 splits into major 5 and
        // info 2, a map of two entries.
        const uint8_t major = initial >> 5;
        const uint8_t info = initial & 0x1f;
        if (major == 7) {
            // Simple values and floats: only the argument bytes follow.
            if (info == 31 || (info >= 28 && info <= 30)) {
                error = "malformed simple value";
                return false;
            }
            // The number is of no interest, but the call moves pos_ past it: 0xFB has info 27, a
            // double, so 8 bytes are skipped.
            uint64_t ignored = 0;
            return Argument(info, ignored, error);
        }
        if (major == 6) {
            error = "tagged values are not used in save files";
            return false;
        }
        uint64_t argument = 0;
        if (!Argument(info, argument, error)) return false;
        switch (major) {
            case 0:
            // An integer is complete once its argument has been read.
            case 1:
                return true;
            case 2:
            case 3:
                // Compared in 64 bits before the cast below, so a huge declared length can neither
                // be cut short nor carry pos_ past the end.
                if (argument > Left()) {
                    error = "a string longer than the file (" + std::to_string(argument) +
                            " bytes declared, " + std::to_string(Left()) + " left)";
                    return false;
                }
                pos_ += static_cast<size_t>(argument);
                return true;
            case 4:
            case 5: {
                // A map entry is a key and a value, so 3 entries count as 6 items and need at
                // least 6 bytes. For a huge argument the doubling wraps (2^63 * 2 gives 0), which
                // is why argument is also tested by itself.
                const uint64_t items = major == 5 ? argument * 2 : argument;
                if (argument > Left() || items > Left()) {
                    error = "a list longer than the file (" + std::to_string(argument) +
                            " entries declared, " + std::to_string(Left()) + " bytes left)";
                    return false;
                }
                for (uint64_t i = 0; i < items; ++i)
                    if (!Item(depth + 1, error)) return false;
                return true;
            }
        }
        error = "malformed item";
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

// ---- Files.

bool SerializedSave::FileExist(std::string_view a_strFileName) {
    return SaveJsonFile::FileExist(a_strFileName);
}

// Both classes work in the same save folder, so this removes the plain text files of SaveJsonFile
// as well.
void SerializedSave::DeleteAllFile() {
    SaveJsonFile::DeleteAllFile();
}

void SerializedSave::DeleteFile(std::string_view a_strFileName) {
    SaveJsonFile::DeleteFile(a_strFileName);
}

std::optional<fs::path> SerializedSave::ResolvePath(std::string_view name) {
    return engine::DataFolder::ResolveSaveFile(name);
}

// Looser than FileExist: a folder of that name counts, and so does a link whose target is gone.
bool SerializedSave::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A refused name gives false without a write failure report; a failed write gives false and the
// report.
bool SerializedSave::WriteBytes(std::string_view name, std::span<const uint8_t> bytes) {
    const auto path = ResolvePath(name);
    if (!path) return false;
    engine::log::Debug(path->string());
    if (!engine::DataFolder::WriteFileAtomic(*path, std::as_bytes(bytes))) {
        ReportWriteFailure("the file " + path->string() + " could not be written");
        return false;
    }
    return true;
}

// Refuses to create a file: when none of that name exists, it logs this and returns false. The
// JSON text is handed to Save as a string and is not parsed here.
bool SerializedSave::UpdateFile(std::string_view a_strFileName, std::string_view a_json) {
    const auto path = ResolvePath(a_strFileName);
    if (!path) return false;
    if (!Exists(*path)) {
        engine::log::Debug(std::string(a_strFileName) +
                          " File is not Exists. Can't Update any data");
        return false;
    }
    return Save(a_strFileName, std::string(a_json));
}

// Unlike UpdateFile, goes straight to Save without asking whether the file exists.
bool SerializedSave::AddOrUpdateKeysToLocal(std::string_view a_strFileName,
                                            std::string_view a_strValue) {
    return Save(a_strFileName, std::string(a_strValue));
}

// Gives an empty string for a refused name, a missing file and an undecodable one, and only the
// last is reported here. A stored empty string looks the same to the caller.
std::string SerializedSave::FindDocumentByKeyValueFromLocal(std::string_view a_strFileName) {
    const auto path = ResolvePath(a_strFileName);
    if (!path || !Exists(*path)) return {};
    std::string error;
    // The empty type name switches off the comparison in DecodeBytes, so a value stored under
    // another type is accepted too.
    const auto value = ReadValue(*path, {}, error);
    if (!value) {
        // The file is kept: a caller may still want to look at it or replace it.
        ReportCorruptFile(error);
        return {};
    }
    // Returned as it is, because dumping a string as JSON would put quotes around it and escape
    // characters in it.
    if (value->is_string()) return value->get<std::string>();
    return engine::DumpJson(*value);
}

void SerializedSave::SetSaveEnvironmentForIOS() {}

// ---- Encoding.

bool SerializedSave::EncodeValue(const nlohmann::json& value, std::string_view typeName,
                                 std::vector<uint8_t>& bytes, std::string& error) {
    try {
        nlohmann::json envelope = nlohmann::json::object();
        envelope[kTypeKey] = std::string(typeName);
        envelope[kValueKey] = value;
        // Assigned only after the encoding has succeeded, so a failure leaves the caller's bytes
        // as they were.
        bytes = nlohmann::json::to_cbor(envelope);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::optional<nlohmann::json> SerializedSave::ReadValue(const fs::path& path,
                                                        std::string_view typeName,
                                                        std::string& error) {
    const auto bytes = engine::DataFolder::ReadFile(path, kMaxFileBytes);
    if (!bytes) {
        error = "the file " + path.string() + " could not be read or is larger than " +
                std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    return DecodeBytes(std::span(data, bytes->size()), typeName, error);
}

std::optional<nlohmann::json> SerializedSave::DecodeBytes(std::span<const uint8_t> bytes,
                                                          std::string_view typeName,
                                                          std::string& error) {
    // ReadValue has already applied this limit to a file; here it also covers bytes that come from
    // elsewhere, such as DecodeText.
    if (bytes.size() > kMaxFileBytes) {
        error = "the stored value is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    CborCheck check(bytes);
    // Must run before from_cbor, so that the parser meets only lengths and nesting that have been
    // checked.
    if (!check.Whole(error)) return std::nullopt;
    nlohmann::json envelope;
    try {
        // The two flags demand that the whole input is used and make a parse error give a
        // discarded value instead of an exception. The catch remains for other failures, such as
        // running out of memory.
        envelope = nlohmann::json::from_cbor(bytes.begin(), bytes.end(), true, false);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains(kValueKey)) {
        error = "the bytes are not a stored value";
        return std::nullopt;
    }
    const auto type = envelope.find(kTypeKey);
    if (type == envelope.end() || !type->is_string()) {
        error = "the stored value names no type";
        return std::nullopt;
    }
    if (!typeName.empty() && type->get_ref<const std::string&>() != typeName) {
        error = "the stored value is a " + type->get<std::string>() + ", not a " +
                std::string(typeName);
        return std::nullopt;
    }
    return std::move(envelope[kValueKey]);
}

std::optional<nlohmann::json> SerializedSave::DecodeText(std::string_view text,
                                                         std::string_view typeName,
                                                         std::string& error) {
    // Four Base64 characters carry at most three bytes, so 4000 characters count as 3000, and
    // oversized text is refused before anything is decoded. Dividing first keeps the product from
    // overflowing but ignores up to three leftover characters; DecodeBytes tests the exact size
    // afterwards.
    if (text.size() / 4 * 3 > kMaxFileBytes) {
        error = "the text is longer than any stored value";
        return std::nullopt;
    }
    const auto bytes = engine::Base64::Decode(text);
    if (!bytes) {
        error = "the text is not Base64";
        return std::nullopt;
    }
    return DecodeBytes(*bytes, typeName, error);
}

std::string SerializedSave::ToBase64(std::span<const uint8_t> bytes) {
    return engine::Base64::Encode(bytes);
}

// ---- Reports.

void SerializedSave::ReportWriteFailure(std::string_view error) {
    engine::log::Error("Could not Serialize the file since: " + std::string(error) +
                       " Deleting the corrupt save file and resetting the values to default");
}

void SerializedSave::ReportCorruptFile(std::string_view error) {
    engine::log::Warning("Could not deserialize the file since: " + std::string(error) +
                         "Deleting the corrupt save file and resetting the values to default");
}

void SerializedSave::ReportBadText(std::string_view error) {
    engine::log::Warning("Could not deserialize the text since: " + std::string(error));
}

}  // namespace game
