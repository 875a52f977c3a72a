#pragma once
// The hangar's 3D stage in the main menu scene, away from everything else of the scene (which
// has no other 3D objects):
//   "HangarStage"               the display stand: a plinth with a glowing rim
//     "DisplayPoint"            the turntable (Rotate) the preview manager builds the ships under
//   "SpaceshipPreviewManager"   one inert model per registry ship on the turntable
//   "StatsUpgradeManager"       per-ship stat overrides
//   "HangarCamera"              the camera of the preview: it draws into the returned texture
//                               (never to the screen), placed by the live virtual camera of
//   "CM_Follow", "CM_Side"      the main-menu and the hangar view, switched by priority by
//   "HangarCameraController"
// The hangar screen shows the texture in its preview rectangle.

#include <memory>

#include "engine/render/RenderTexture.h"

namespace game::content {

std::shared_ptr<engine::RenderTexture> BuildHangarStage();

}  // namespace game::content
