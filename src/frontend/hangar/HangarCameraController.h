#pragma once
// Switches the menu scene's camera between the main-menu view and the hangar view by the
// priority of two virtual cameras (the higher one is live).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/VirtualCamera.h"

namespace game {

class HangarCameraController : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> camFollow;
    engine::Ref<engine::VirtualCamera> camSide;

    static HangarCameraController* Instance();

    void MainMenuView();
    void HangarMenuView();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<HangarCameraController> _instance;
};

}  // namespace game
