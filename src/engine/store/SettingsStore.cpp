#include "engine/store/SettingsStore.h"

namespace engine {

// Defined here so the interface's vtable lives in one translation unit.
SettingsStore::~SettingsStore() = default;

void SettingsStore::Reserve(std::string_view, size_t) {}

}  // namespace engine
