#include "engine/store/MemorySettingsStore.h"

namespace engine {

int MemorySettingsStore::GetInt(std::string_view key, int def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float MemorySettingsStore::GetFloat(std::string_view key, float def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool MemorySettingsStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
