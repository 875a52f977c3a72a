/*
 * Keeps the one store in a function-local static, made on first use, and puts an in-memory store
 * there whenever it is found or handed over null.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/store/MemorySettingsStore.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Installed() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

void PlayerPrefs::Install(std::unique_ptr<SettingsStore> store) {
    Installed() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

SettingsStore& PlayerPrefs::Current() {
    auto& store = Installed();
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

}  // namespace engine
