#pragma once
// A settings store that lives in memory only: the default before a persistent store is
// installed, and the store tests use. It follows the same rules as every store (one kind per
// key, wrong-kind reads give the default).
//
// Setting a text over a text reuses the old one's room, and a reserved key keeps its entry and
// its room while it is absent, so a caller that reserves a key can set, delete and set it again
// without touching the heap.

#include "engine/store/SettingsStore.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

class MemorySettingsStore final : public SettingsStore {
public:
    int GetInt(std::string_view key, int def = 0) override;
    float GetFloat(std::string_view key, float def = 0.0f) override;
    std::string GetString(std::string_view key, std::string def = "") override;
    bool ReadString(std::string_view key, std::string& out) override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    /// Makes the key's entry now, absent, with room for `size` bytes of text.
    void Reserve(std::string_view key, size_t size) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Nothing to push anywhere.
    void Save() override {}

private:
    using Value = std::variant<int, float, std::string>;
    struct Slot {
        Value value;
        /// False for a reserved key that is not set: it reads as absent.
        bool present = false;
        /// Kept, absent, when deleted, so that setting it again reuses the entry and its room.
        bool reserved = false;
    };

    /// The value under `key`, or nullptr when the key is absent.
    const Value* Find(std::string_view key) const;
    /// The entry for `key`, made when there is none, marked present.
    Slot& Set(std::string_view key);

    std::map<std::string, Slot, std::less<>> values_;
};

}  // namespace engine
