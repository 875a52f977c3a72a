/*
 * Reads data files as text, parses them as JSON and checks their fields, turning a problem into
 * one message that names the file and, for a field, its path. The free functions return nullopt
 * and fill the caller's error. The reader's checks return null, nullopt or false and record the
 * problem in the reader, which keeps only the first one. A caller can therefore run a series of
 * checks and look at the error once at the end. Pointers handed out by the reader point into the
 * JSON document, which must outlive them and stay unmodified.
 */
#include "engine/util/DataAsset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/util/Json.h"

namespace engine {

std::optional<nlohmann::json> ParseDataAsset(std::string_view text, std::string_view fileName,
                                             std::string& error) {
    auto document = ParseJson(text);
    if (!document) error = std::string(fileName) + ": not valid JSON";
    return document;
}

std::optional<nlohmann::json> ParseDataAssetObject(std::string_view text, std::string_view fileName,
                                                   std::string& error) {
    auto document = ParseDataAsset(text, fileName, error);
    if (!document) return std::nullopt;
    // A temporary reader, used so that a wrong top-level kind is worded like any other field
    // error.
    DataAssetReader r(fileName);
    if (!r.IsObject(*document, "(top level)")) {
        error = r.error();
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> ReadDataAssetText(const std::filesystem::path& file,
                                             std::string& error) {
    // Read here rather than through DataFolder::ReadFile, so the one message names the file
    // and the reason, and nothing else is logged about it.
    auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why;
        return std::nullopt;
    };
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the file type can only
    // be checked once the descriptor exists. O_NOCTTY keeps a terminal device from becoming the
    // process's controlling terminal.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since later library calls may change errno.
        const int err = errno;
        if (err == ENOENT) return fail("cannot be read (missing)");
        return fail(std::string("cannot be read (") + std::strerror(err) + ")");
    }
    // Closes the descriptor on each return below; it is created only after the open has succeeded.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail("cannot be read (not a regular file)");
    // Refuses an oversized file before any of it is read. The loop checks again, because the size
    // may change after fstat; text then exceeds the limit by at most one buffer before the read is
    // abandoned.
    if (static_cast<unsigned long long>(st.st_size) > kMaxDataAssetBytes)
        return fail("expected at most " + std::to_string(kMaxDataAssetBytes) + " bytes, found " +
                    std::to_string(st.st_size));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxDataAssetBytes)
            return fail("expected at most " + std::to_string(kMaxDataAssetBytes) +
                        " bytes, found more (it grew while being read)");
    }
    return text;
}

void DataAssetReader::Fail(const std::string& field, const std::string& problem) {
    // Later problems are dropped, as they often follow from the first.
    if (error_.empty()) error_ = file_ + ": " + field + ": " + problem;
}

bool DataAssetReader::AtMost(const std::string& field, long long value, long long bound,
                             const char* unit) {
    // The bound itself is allowed, and there is no lower limit. The unit is appended straight
    // after the number, so it has to bring its own leading space.
    if (value <= bound) return true;
    Fail(field,
         "expected at most " + std::to_string(bound) + unit + ", found " + std::to_string(value));
    return false;
}

const nlohmann::json* DataAssetReader::Find(const nlohmann::json& object, const std::string& path,
                                            const char* key, bool required) {
    // On a value that is not an object, find returns end(), so a required key is then reported as
    // missing. A key that is present with the value null counts as found.
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Fail(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* DataAssetReader::Object(const nlohmann::json& object, const std::string& path,
                                              const char* key, bool required) {
    const nlohmann::json* value = Find(object, path, key, required);
    // nullptr can mean an absent optional key, with no error recorded, or a failure; only the
    // recorded error tells them apart. An explicit null is a failure even for an optional key.
    if (value && !IsObject(*value, Join(path, key))) return nullptr;
    return value;
}

const nlohmann::json* DataAssetReader::List(const nlohmann::json& object, const std::string& path,
                                            const char* key, bool required) {
    const nlohmann::json* value = Find(object, path, key, required);
    if (value && !value->is_array()) {
        Fail(Join(path, key), std::string("expected a list, found ") + JsonKindName(*value));
        return nullptr;
    }
    return value;
}

bool DataAssetReader::IsObject(const nlohmann::json& value, const std::string& field) {
    if (value.is_object()) return true;
    Fail(field, std::string("expected an object, found ") + JsonKindName(value));
    return false;
}

bool DataAssetReader::IsNumber(const nlohmann::json& value, const std::string& field) {
    if (value.is_number()) return true;
    Fail(field, std::string("expected a number, found ") + JsonKindName(value));
    return false;
}

std::optional<long long> DataAssetReader::WholeNumber(const nlohmann::json& value,
                                                      const std::string& field) {
    // The test is on how the number was written, not on its value: 3.0 is stored as a float and
    // refused. The message shows the number itself for a float, and just the kind for other
    // values.
    if (!value.is_number_integer()) {
        Fail(field, std::string("expected a whole number, found ") +
                        (value.is_number_float() ? value.dump() : JsonKindName(value)));
        return std::nullopt;
    }
    // Values above the signed range are clamped instead of wrapping: 18446744073709551615 becomes
    // 9223372036854775807, not -1, so a later upper-bound check still catches it.
    if (value.is_number_unsigned())
        return static_cast<long long>(std::min<uint64_t>(
            value.get<uint64_t>(), static_cast<uint64_t>(std::numeric_limits<long long>::max())));
    return value.get<long long>();
}

std::optional<float> DataAssetReader::FloatNumber(const nlohmann::json& value,
                                                  const std::string& field) {
    if (!IsNumber(value, field)) return std::nullopt;
    const double d = value.get<double>();
    // Checked while still a double, because converting an out-of-range value to float is
    // undefined. 1e39 is refused, while a tiny value such as 1e-50 passes and loses its precision
    // in the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(field, "expected a number within the float range, found " + value.dump());
        return std::nullopt;
    }
    return static_cast<float>(d);
}

const std::string* DataAssetReader::Text(const nlohmann::json& value, const std::string& field) {
    if (value.is_string()) return &value.get_ref<const std::string&>();
    Fail(field, std::string("expected a text, found ") + JsonKindName(value));
    return nullptr;
}

void DataAssetReader::OnlyKnown(const nlohmann::json& object, const std::string& path,
                                std::initializer_list<const char*> known) {
    OnlyKnown(object, path, std::vector<const char*>(known));
}

void DataAssetReader::OnlyKnown(const nlohmann::json& object, const std::string& path,
                                const std::vector<const char*>& known) {
    // Records nothing for a non-object; calling key() on such an iterator would throw.
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool listed = false;
        for (const char* k : known) listed = listed || it.key() == k;
        // nlohmann::json iterates keys in sorted order, so with several unknown fields the
        // alphabetically first is reported, not the first in the file.
        if (!listed) Fail(Join(path, it.key()), "unknown field");
    }
}

std::string DataAssetReader::Join(const std::string& path, const std::string& key) {
    // An empty path stands for the top level and adds no leading dot.
    return path.empty() ? key : path + "." + key;
}

std::string DataAssetReader::Index(const std::string& list, size_t i) {
    // Zero-based, so the third element of "rows" is "rows[2]"; the result can serve as the path
    // for a further Join.
    return list + "[" + std::to_string(i) + "]";
}

const char* JsonKindName(const nlohmann::json& value) {
    using value_t = nlohmann::json::value_t;
    // The names carry their article because callers put them right after "found ". They are string
    // literals, so the pointer stays valid.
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
        // Covers the signed, unsigned and floating-point number types alike.
        default:
            return "a number";
    }
}

}  // namespace engine
