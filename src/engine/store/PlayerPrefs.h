#pragma once
// The game's entry point to the settings store: static calls that forward to the one installed
// store. Until a store is installed (the app installs a SqliteSettingsStore at start), an
// in-memory store serves, so code and tests that never install one still read and write.

#include "engine/store/SettingsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Makes `store` the store every call below uses, destroying the one before. Installing
    /// nullptr puts a fresh, empty in-memory store in place.
    static void Install(std::unique_ptr<SettingsStore> store);
    /// The store in use (an in-memory one when none was installed). Valid until the next Install.
    static SettingsStore& Current();

    static int GetInt(std::string_view key, int def = 0) { return Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return Current().GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string def = "") {
        return Current().GetString(key, std::move(def));
    }
    static bool ReadString(std::string_view key, std::string& out) {
        return Current().ReadString(key, out);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static void Reserve(std::string_view key, size_t size) { Current().Reserve(key, size); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Save() { Current().Save(); }
};

}  // namespace engine
