/*
 * Switches between two virtual cameras by giving one priority 10 and the other 5, starting with
 * the main menu view.
 */
#include "frontend/hangar/HangarCameraController.h"

#include "engine/core/Objects.h"

namespace game {

HangarCameraController* HangarCameraController::Instance() {
    // Covers callers that ask before Awake has registered the controller.
    if (!_instance) {
        if (HangarCameraController* found = engine::FindObjectOfType<HangarCameraController>())
            _instance.reset(found);
    }
    return _instance.get();
}

void HangarCameraController::MainMenuView() {
    if (engine::VirtualCamera* c = camFollow.get()) c->priority = 10;
    if (engine::VirtualCamera* c = camSide.get()) c->priority = 5;
}

void HangarCameraController::HangarMenuView() {
    if (engine::VirtualCamera* c = camSide.get()) c->priority = 10;
    if (engine::VirtualCamera* c = camFollow.get()) c->priority = 5;
}

void HangarCameraController::Awake() {
    _instance.reset(this);
}

void HangarCameraController::Start() {
    MainMenuView();
}

void HangarCameraController::OnDestroy() {
    // Clears only its own registration, so destroying an old controller does not drop a newer one.
    if (_instance.get() == this) _instance.reset();
}

}  // namespace game
