#pragma once
// Values kept as serialised files in the save folder (engine::DataFolder::SavesDir()), or as
// Base64 text.
//
// A value of type T is stored as CBOR (self-describing binary JSON) of an envelope
// {"type": <T's type name>, "value": <T as JSON>}; T converts to and from nlohmann::json through
// the usual to_json / from_json functions. The type name makes a load of another type fail
// instead of filling the variable with whatever fits. SerializeToString gives the Base64 text
// (standard alphabet, padded) of exactly the bytes a file of that value holds.
//
// File names follow SaveJsonFile: bare names inside the save folder, others refused (logged).
// Files are replaced atomically. Nothing here throws: what a file holds is outside input, so it
// is size-checked before it is read, its CBOR structure is checked (every declared length must
// fit in the bytes that are left, nesting is bounded) before anything is built from it, and
// conversion errors are caught here.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"

namespace game {

class SerializedSave {
public:
    SerializedSave() = delete;

    /// Largest file or decoded text read; anything larger is refused before it is read.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    /// Deepest nesting of arrays and objects accepted in a stored value.
    static constexpr int kMaxDepth = 64;

    // ---- The same as SaveJsonFile, with the same log lines.
    static bool FileExist(std::string_view a_strFileName);
    static void DeleteAllFile();
    static void DeleteFile(std::string_view a_strFileName);

    /// Logs the file's full path, then writes the serialised value as the whole file. False
    /// (logged "Could not Serialize the file since: ...") when it could not be written.
    template <class T>
    static bool Save(std::string_view a_strFileName, const T& a_tData) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!Encode(a_tData, bytes, error)) {
            ReportWriteFailure(error);
            return false;
        }
        return WriteBytes(a_strFileName, bytes);
    }

    /// Reads the file into `a_tData`; true when the variable now holds the file's value.
    ///  - A file that cannot be read as a T (corrupt, truncated, too large, another type) is
    ///    logged, deleted, and replaced by a file of a default T, which `a_tData` then holds.
    ///  - No file and `a_bMakeDefault`: `a_tData` becomes a default T, which is saved.
    ///  - No file otherwise: `a_tData` is left as it is and no file is made.
    template <class T>
    static bool Load(std::string_view a_strFileName, T& a_tData, bool a_bMakeDefault) {
        const auto path = ResolvePath(a_strFileName);
        if (!path) return false;
        if (Exists(*path)) {
            std::string error;
            if (auto value = ReadValue(*path, StoredTypeName<T>(), error)) {
                T loaded{};
                if (FromJson(*value, loaded, error)) {
                    a_tData = std::move(loaded);
                    return true;
                }
            }
            ReportCorruptFile(error);
            DeleteFile(a_strFileName);
            a_tData = T{};
            Save(a_strFileName, a_tData);
            return false;
        }
        if (a_bMakeDefault) {
            a_tData = T{};
            Save(a_strFileName, a_tData);
        }
        return false;
    }

    /// The Base64 text of the serialised value; empty (logged) when T cannot be serialised.
    template <class T>
    static std::string SerializeToString(const T& a_tData) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!Encode(a_tData, bytes, error)) {
            ReportWriteFailure(error);
            return {};
        }
        return ToBase64(bytes);
    }

    /// The value of the Base64 text; nullopt (logged) for malformed text, bytes that are not a
    /// serialised value, or a value of another type.
    template <class T>
    static std::optional<T> DeserializeFromString(std::string_view text) {
        std::string error;
        auto value = DecodeText(text, StoredTypeName<T>(), error);
        T result{};
        if (!value || !FromJson(*value, result, error)) {
            ReportBadText(error);
            return std::nullopt;
        }
        return result;
    }

    /// When the file exists, replaces it with the serialised text; otherwise logs
    /// "<name> File is not Exists. Can't Update any data" and makes nothing.
    static bool UpdateFile(std::string_view a_strFileName, std::string_view a_json);
    /// Writes the serialised text, making the file when it is missing.
    static bool AddOrUpdateKeysToLocal(std::string_view a_strFileName, std::string_view a_strValue);
    /// The text form of the file's value: the text itself for a stored text, compact JSON for
    /// any other value; empty when there is no file, and empty (logged, file kept) when the file
    /// cannot be read.
    static std::string FindDocumentByKeyValueFromLocal(std::string_view a_strFileName);
    /// The serialiser needs no process switch on this platform; kept for callers written for
    /// platforms whose serialiser does.
    static void SetSaveEnvironmentForIOS();

private:
    /// The name a value of type T is stored under: its class name without namespaces.
    template <class T>
    static std::string_view StoredTypeName() {
        if constexpr (std::is_same_v<T, std::string>) {
            return "string";
        } else {
            return engine::TypeNameOf<T>();
        }
    }

    template <class T>
    static bool Encode(const T& data, std::vector<uint8_t>& bytes, std::string& error) {
        try {
            nlohmann::json value = data;
            return EncodeValue(value, StoredTypeName<T>(), bytes, error);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    template <class T>
    static bool FromJson(const nlohmann::json& value, T& out, std::string& error) {
        try {
            value.get_to(out);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    static std::optional<std::filesystem::path> ResolvePath(std::string_view name);
    static bool Exists(const std::filesystem::path& path);
    static bool EncodeValue(const nlohmann::json& value, std::string_view typeName,
                            std::vector<uint8_t>& bytes, std::string& error);
    static bool WriteBytes(std::string_view name, std::span<const uint8_t> bytes);
    /// The stored value of the file when it holds a `typeName` (empty: any type).
    static std::optional<nlohmann::json> ReadValue(const std::filesystem::path& path,
                                                   std::string_view typeName, std::string& error);
    static std::optional<nlohmann::json> DecodeBytes(std::span<const uint8_t> bytes,
                                                     std::string_view typeName, std::string& error);
    static std::optional<nlohmann::json> DecodeText(std::string_view text,
                                                    std::string_view typeName, std::string& error);
    static std::string ToBase64(std::span<const uint8_t> bytes);
    static void ReportWriteFailure(std::string_view error);
    static void ReportCorruptFile(std::string_view error);
    static void ReportBadText(std::string_view error);
};

}  // namespace game
