/*
 * Keeps settings in an ordered map whose entries can outlive their keys: a reserved entry stays
 * after deletion with its present flag off. Reads go through Find, which hides such entries, and
 * then check the kind the variant holds. Writes go through Set, which makes or revives the entry
 * and leaves the caller to fill in the value.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

const MemorySettingsStore::Value* MemorySettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return nullptr;
    return &it->second.value;
}

// The returned slot still holds its former value, or int 0 when new, and already reads as present,
// so the caller must assign the value at once.
MemorySettingsStore::Slot& MemorySettingsStore::Set(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    it->second.present = true;
    return it->second;
}

int MemorySettingsStore::GetInt(std::string_view key, int def) {
    const Value* value = Find(key);
    const int* v = value ? std::get_if<int>(value) : nullptr;
    return v ? *v : def;
}

float MemorySettingsStore::GetFloat(std::string_view key, float def) {
    const Value* value = Find(key);
    const float* v = value ? std::get_if<float>(value) : nullptr;
    return v ? *v : def;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string def) {
    const Value* value = Find(key);
    const std::string* v = value ? std::get_if<std::string>(value) : nullptr;
    return v ? *v : def;
}

bool MemorySettingsStore::ReadString(std::string_view key, std::string& out) {
    const Value* value = Find(key);
    const std::string* v = value ? std::get_if<std::string>(value) : nullptr;
    if (!v) {
        out.clear();
        return false;
    }
    out.assign(*v);
    return true;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    Set(key).value = value;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    Set(key).value = value;
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    Value& slot = Set(key).value;
    // Assigning into the existing string keeps its capacity, including room made by Reserve; any
    // other kind has to be replaced by a new string.
    if (std::string* text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        slot.emplace<std::string>(value);
    }
}

void MemorySettingsStore::Reserve(std::string_view key, size_t size) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
    Slot& slot = it->second;
    slot.reserved = true;
    // A set value of another kind stays as it is; the room is made when a text replaces it.
    if (slot.present && !std::holds_alternative<std::string>(slot.value)) return;
    // A new entry starts as int 0, and a deleted one may still hold a number, so an absent slot is
    // turned into text before room is made.
    if (!std::holds_alternative<std::string>(slot.value)) slot.value.emplace<std::string>();
    std::get<std::string>(slot.value).reserve(size);
}

bool MemorySettingsStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    if (!it->second.reserved) {
        values_.erase(it);
        return;
    }
    it->second.present = false;
    if (std::string* text = std::get_if<std::string>(&it->second.value)) text->clear();
}

void MemorySettingsStore::DeleteAll() {
    for (auto it = values_.begin(); it != values_.end();) {
        if (!it->second.reserved) {
            // erase returns the entry after the removed one, so only kept entries need the
            // increment below.
            it = values_.erase(it);
            continue;
        }
        it->second.present = false;
        if (std::string* text = std::get_if<std::string>(&it->second.value)) text->clear();
        ++it;
    }
}

}  // namespace engine
