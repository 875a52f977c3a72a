#pragma once
// A settings store that lives in memory only: the default before a persistent store is
// installed, and the store tests use. It follows the same rules as every store (one kind per
// key, wrong-kind reads give the default).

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

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Nothing to push anywhere.
    void Save() override {}

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
