#pragma once
// The persistent key-value settings store: integers, decimals and texts by key.
//
// Every key holds one value of one kind. A read of an absent key, or of a key that holds a value
// of another kind, gives the caller's default (0, 0.0 or empty text unless one is given): reading
// a decimal with GetInt does not convert it. A Set replaces whatever the key held, kind included.
// No operation throws; failures are logged and reads fall back to the default.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore();

    /// The integer under `key`, or `def` when the key is absent or holds another kind.
    virtual int GetInt(std::string_view key, int def = 0) = 0;
    /// The decimal under `key`, or `def` when the key is absent or holds another kind.
    virtual float GetFloat(std::string_view key, float def = 0.0f) = 0;
    /// The text under `key`, or `def` when the key is absent or holds another kind.
    virtual std::string GetString(std::string_view key, std::string def = "") = 0;
    /// Copies the text under `key` into `out`, reusing `out`'s capacity, and says whether there
    /// was one; `out` is left empty when the key is absent or holds another kind. Unlike
    /// GetString it needs no new string, so a caller that keeps `out` reads without allocating.
    virtual bool ReadString(std::string_view key, std::string& out) = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Readies room for a text of up to `size` bytes under `key`, so that setting it later need
    /// not allocate. Only a hint: the key stays absent until it is set, and a store with nothing
    /// to ready ignores it.
    virtual void Reserve(std::string_view key, size_t size);

    /// Whether `key` holds a value of any kind.
    virtual bool HasKey(std::string_view key) = 0;
    /// Removes `key`; removing an absent key is no error.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Pushes pending changes to permanent storage. Stores that are durable on every Set use it
    /// for housekeeping only; callers may rely on a Set being kept without calling it.
    virtual void Save() = 0;
};

}  // namespace engine
