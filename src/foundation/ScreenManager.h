#pragma once
// The scene's screen registry. Each scene has one ScreenManager holding the scene's screens
// (`uiScreens`, set when the scene is built) and the screens opened so far. It hides every
// registered screen when it wakes; SceneWrapper then opens the screens the scene begins with.
//
// Type lookups match by exact class name, not by inheritance: GetScreen<Screen_Settings>() does
// not return a class derived from Screen_Settings. The scan follows `uiScreens` from the first
// entry, so when two entries match, the earlier one is always the one used.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class ScreenManager : public engine::Behaviour {
public:
    /// The registered screens of the scene, in lookup order.
    std::vector<engine::Ref<BaseUIScreen>> uiScreens;

    /// The loaded scene's manager: the cached one, or, when it is unset or was destroyed, the
    /// first active ScreenManager of the loaded scenes (nullptr when there is none).
    static ScreenManager* Instance();

    /// Appends the screen to the opened list unless it is there already, then activates it
    /// (again, when it was open: its OnScreenEnabled runs once more).
    void ActivateScreen(BaseUIScreen& iScreen);
    /// ActivateScreen on the first registered screen named like T. Logs a warning and does
    /// nothing when no registered screen has that name.
    template <class T>
    void ActivateScreen() {
        if (BaseUIScreen* screen = FindByName(engine::TypeNameOf<T>(), "ActivateScreen"))
            ActivateScreen(*screen);
    }
    /// Deactivates the first registered screen named like T; the opened list is left as it is.
    template <class T>
    void DeactivateScreen() {
        if (BaseUIScreen* screen = FindByName(engine::TypeNameOf<T>(), "DeactivateScreen"))
            screen->Deactivate();
    }
    /// The first registered screen named like T, as a T; nullptr when none has that name.
    template <class T>
    T* GetScreen() const {
        for (const auto& entry : uiScreens) {
            BaseUIScreen* screen = entry.get();
            if (screen && screen->TypeName() == engine::TypeNameOf<T>())
                return dynamic_cast<T*>(screen);
        }
        return nullptr;
    }
    /// Takes the screen's first occurrence off the opened list, when it is there.
    void RemoveScreen(const BaseUIScreen& iScreen);
    /// Deactivates every registered screen in list order, shown or not.
    void DeactivateAllScreens();
    /// The same as DeactivateAllScreens.
    void LogoutGameActions();

    /// The opened screens in order of opening, each at most once.
    const std::vector<engine::Ref<BaseUIScreen>>& activatedScreens() const {
        return activatedScreens_;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    BaseUIScreen* FindByName(const std::string& typeName, const char* operation) const;

    static inline engine::Ref<ScreenManager> _instance;
    std::vector<engine::Ref<BaseUIScreen>> activatedScreens_;
};

}  // namespace game
