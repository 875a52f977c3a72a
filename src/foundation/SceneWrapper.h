#pragma once
// Opens the screens a scene begins with, once, when the scene starts (after every object of the
// scene has woken and the ScreenManager has hidden all its screens).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class SceneWrapper : public engine::Behaviour {
public:
    /// Opened in this order through ScreenManager::Instance()->ActivateScreen.
    std::vector<engine::Ref<BaseUIScreen>> screensToActivate;

    void Start() override;
};

}  // namespace game
