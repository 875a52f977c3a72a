/*
 * Shared helpers for the click sound, for finding registered screens by class name and for looking
 * up avatar sprites. The managers are fetched anew on every call, and a missing one turns the call
 * into a no-op, nullptr, false or an empty string. OpenByName rests on FindByName, which takes the
 * first match in the manager's order.
 */
#include "frontend/screens/ScreenActions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"
#include "online/MasterDataHolder.h"

namespace game::screens {

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBtnSound();
}

BaseUIScreen* FindByName(std::string_view typeName) {
    ScreenManager* sm = ScreenManager::Instance();
    if (!sm) return nullptr;
    for (const auto& entry : sm->uiScreens) {
        BaseUIScreen* screen = entry.get();
        if (screen && screen->TypeName() == typeName) return screen;
    }
    return nullptr;
}

bool OpenByName(std::string_view typeName, std::string_view from) {
    BaseUIScreen* screen = FindByName(typeName);
    if (!screen) {
        engine::log::Debug(std::string(from) + ": " + std::string(typeName) +
                          " is not part of this scene; the button opens nothing");
        return false;
    }
    // The manager needs no second null test: FindByName returns a screen just when the manager
    // exists.
    ScreenManager::Instance()->ActivateScreen(*screen);
    return true;
}

void TakeOffOpened(const BaseUIScreen& screen) {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(screen);
}

void HideOwnObject(BaseUIScreen& screen) {
    screen.gameObject().SetActive(false);
}

}  // namespace game::screens

namespace game::screens {

std::string AvatarPicture(int id) {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return {};
    const GamePrefabs& registry = holder->Prefabs();
    // Either getter can give nullptr, which becomes an empty string. The name is copied out, so
    // the caller holds no pointer into the registry.
    const std::string* sprite =
        id == 0 ? registry.GetdefaultAvataricon() : registry.GetAvataricon(id);
    return sprite ? *sprite : std::string();
}

std::string AvatarBackground(int id) {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    if (!holder) return {};
    const GamePrefabs& registry = holder->Prefabs();
    const std::string* sprite =
        id == 0 ? registry.GetdefaultAvatarBGicon() : registry.GetAvatarBGicon(id);
    return sprite ? *sprite : std::string();
}

}  // namespace game::screens
