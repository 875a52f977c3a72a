#pragma once
// Scene 3's loading screen: loads the scene that MasterDataHolder records as the scene to come
// (the gameplay scene) in the background behind its bar, as the start-up loading screen loads
// the menu, with one frame more between the bar reaching 1 and the activation.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_GameLoading : public BaseUIScreen {
public:
    engine::Ref<engine::Slider> loadingBar;
    /// Written by no operation; the scene gives it its text.
    engine::Ref<engine::Label> loadingText;

    /// Starts loadMenuScene, the first time the screen's object is active.
    void Start() override;
    void OnScreenEnabled() override {}
    void OnScreenDisabled() override {}

    engine::Routine loadMenuScene();

private:
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    float startValue = 0.f;
    float leftOverValue = 0.f;
};

}  // namespace game
