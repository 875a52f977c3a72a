/*
 * Keeps two separate lists: the registered screens, which lookups and mass hiding walk, and the
 * opened ones, which ActivateScreen adds to and RemoveScreen takes from. Hiding a screen therefore
 * leaves it on the opened list. Instance searches the scenes once and caches what it finds until a
 * manager is destroyed.
 */
#include "foundation/ScreenManager.h"

#include "engine/core/Objects.h"
#include "engine/util/Log.h"

namespace game {

ScreenManager* ScreenManager::Instance() {
    if (!_instance) _instance.reset(engine::FindObjectOfType<ScreenManager>());
    return _instance.get();
}

void ScreenManager::ActivateScreen(BaseUIScreen& iScreen) {
    // Compares addresses, so two screens of the same class are separate entries.
    const bool opened = std::any_of(activatedScreens_.begin(), activatedScreens_.end(),
                                    [&](const auto& s) { return s.get() == &iScreen; });
    // Listed before Activate runs, so code called during the activation already finds the screen
    // on the opened list.
    if (!opened) activatedScreens_.emplace_back(iScreen);
    iScreen.Activate();
}

void ScreenManager::RemoveScreen(const BaseUIScreen& iScreen) {
    auto it = std::find_if(activatedScreens_.begin(), activatedScreens_.end(),
                           [&](const auto& s) { return s.get() == &iScreen; });
    if (it != activatedScreens_.end()) activatedScreens_.erase(it);
}

void ScreenManager::DeactivateAllScreens() {
    // Copied: a screen's OnScreenDisabled may change the registry.
    const auto screens = uiScreens;
    for (const auto& screen : screens)
        if (screen) screen->Deactivate();
}

void ScreenManager::LogoutGameActions() {
    DeactivateAllScreens();
}

void ScreenManager::Awake() {
    DeactivateAllScreens();
}

void ScreenManager::OnDestroy() {
    // Any manager going away means its scene is unloading: the next Instance() looks again.
    _instance.reset();
}

BaseUIScreen* ScreenManager::FindByName(const std::string& typeName, const char* operation) const {
    for (const auto& entry : uiScreens) {
        BaseUIScreen* screen = entry.get();
        if (screen && screen->TypeName() == typeName) return screen;
    }
    engine::log::Warning(std::string(operation) + ": no screen " + typeName +
                         " is registered with the ScreenManager");
    return nullptr;
}

}  // namespace game
