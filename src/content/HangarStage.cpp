#include "content/HangarStage.h"

#include "content/ui/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Camera.h"
#include "engine/fx/CameraBrain.h"
#include "engine/fx/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Rotate.h"
#include "frontend/hangar/HangarCameraController.h"
#include "frontend/hangar/SpaceshipPreviewManager.h"
#include "frontend/hangar/StatsUpgradeManager.h"

namespace game::content {

namespace {

// The ship models are about 120 long and at most 60 high, centred on the turntable: the stand's
// top lies just under their lowest point.
constexpr float kStandTop = -34.f;
constexpr float kHover = 4.f;
// Where the views aim: a little below the ship's centre, so the stand's rim shows in the view.
const glm::vec3 kAimPoint{0.f, -4.f, 0.f};
// The main-menu view trails the ship from behind and above; the hangar view looks at it from the
// front quarter, closer. The camera blends between them when the hangar opens and closes.
const glm::vec3 kFollowView{0.f, 200.f, -600.f};
const glm::vec3 kSideView{173.f, 155.f, 208.f};
constexpr float kFieldOfView = 36.f;
constexpr float kBlendSeconds = 0.6f;

engine::MeshRenderer& AddCylinder(engine::Transform& parent, const char* name, float diameter,
                                  float height, float y, const engine::Color& colour) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition({0.f, y - height * 0.5f, 0.f});
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.primitive = engine::MeshRenderer::Primitive::Cylinder;
    // The cylinder is 2 high: half the height is its scale.
    mesh.size = {diameter, height * 0.5f, diameter};
    mesh.materials = {colour};
    return mesh;
}

engine::VirtualCamera& AddView(const char* name, const glm::vec3& position,
                               engine::Transform& aim, int priority) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& view = go.AddComponent<engine::VirtualCamera>();
    view.lookAt.reset(&aim);
    view.lens.fieldOfView = kFieldOfView;
    view.priority = priority;
    return view;
}

}  // namespace

std::shared_ptr<engine::RenderTexture> BuildHangarStage() {
    engine::GameObject& stage = engine::GameObject::Create("HangarStage");
    engine::Transform& root = stage.transform();
    const engine::Color hull{0.16f, 0.19f, 0.30f, 1.f};
    const engine::Color deck{0.13f, 0.16f, 0.27f, 1.f};
    AddCylinder(root, "Stand_Base", 190.f, 40.f, kStandTop - 24.f, hull);
    AddCylinder(root, "Stand_Rim", 174.f, 10.f, kStandTop - 12.f, ui::colour::kAccent);
    AddCylinder(root, "Stand_Top", 160.f, 12.f, kStandTop, deck);

    engine::GameObject& turntable = engine::GameObject::Create("DisplayPoint", &root);
    // The ship hovers a little over the deck.
    turntable.transform().SetLocalPosition({0.f, kHover, 0.f});
    turntable.AddComponent<Rotate>();
    engine::GameObject& aim = engine::GameObject::Create("AimPoint", &root);
    aim.transform().SetLocalPosition(kAimPoint);

    auto& preview =
        engine::GameObject::Create("SpaceshipPreviewManager").AddComponent<SpaceshipPreviewManager>();
    preview.displayPoint.reset(&turntable.transform());
    engine::GameObject::Create("StatsUpgradeManager").AddComponent<StatsUpgradeManager>();

    auto texture = std::make_shared<engine::RenderTexture>();
    engine::GameObject& cameraObject = engine::GameObject::Create("HangarCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 5.f;
    camera.farClipPlane = 5000.f;
    camera.targetTexture = texture;
    cameraObject.AddComponent<engine::CameraBrain>().blendTime = kBlendSeconds;

    auto& controller =
        engine::GameObject::Create("HangarCameraController").AddComponent<HangarCameraController>();
    controller.camFollow.reset(&AddView("CM_Follow", kFollowView, aim.transform(), 10));
    controller.camSide.reset(&AddView("CM_Side", kSideView, aim.transform(), 5));
    return texture;
}

}  // namespace game::content
