#include "content/ShipVisuals.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Visuals.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace game::content {

namespace {

using engine::ProceduralShipMesh;

/// Seeds of the registry's ships, picked by eye so the three read as a light fighter, a sleek
/// interceptor and a heavy hauler; ships past these take seeds from kSeedBase.
constexpr std::array<uint32_t, 3> kShipSeeds = {11u, 23u, 5u};
constexpr uint32_t kSeedBase = 7919u;

struct ShipLook {
    engine::Color hull, wings, canopy, exhaust;
};
// Exhaust colours go above 1 so the engine discs glow whatever way they face.
constexpr std::array<ShipLook, 3> kLooks = {{
    {{0.85f, 0.87f, 0.9f}, {0.8f, 0.15f, 0.12f}, {0.2f, 0.7f, 1.f}, {2.8f, 1.6f, 0.4f}},
    {{0.15f, 0.25f, 0.55f}, {0.1f, 0.8f, 0.85f}, {1.f, 0.85f, 0.3f}, {0.5f, 1.8f, 3.f}},
    {{0.45f, 0.48f, 0.3f}, {0.9f, 0.55f, 0.1f}, {0.3f, 1.f, 0.5f}, {3.f, 0.9f, 0.3f}},
}};

/// The exhaust plume: short-lived particles streaming backwards from each engine disc.
/// Small and see-through, so the overlapping billboards read as a stream, not a blob.
constexpr float kPlumeLifetime = 0.12f;
constexpr float kPlumeSpeed = 320.f;
constexpr float kPlumeSize = 7.f;
constexpr float kPlumeRate = 60.f;
constexpr float kPlumeCone = 10.f;
constexpr float kPlumeAlpha = 0.55f;

float SafeRatio(float limit, float extent) {
    return extent > 1e-4f ? limit / extent : 1.f;
}

/// The scale that brings `mesh` to the ship's length, within the width and height limits.
float FitScale(const engine::Mesh& mesh) {
    const glm::vec3 extent = mesh.boundsMax() - mesh.boundsMin();
    return std::min({SafeRatio(kShipVisualLength, extent.z),
                     SafeRatio(kShipVisualMaxWidth, extent.x),
                     SafeRatio(kShipVisualMaxHeight, extent.y)});
}

/// The centres of the engines' exhaust discs, in mesh units: the exhaust faces come engine
/// after engine, in equal runs.
std::vector<glm::vec3> ExhaustCentres(const engine::Mesh& mesh, int engineCount) {
    std::vector<glm::vec3> exhaust;
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (v[i].material != ProceduralShipMesh::kExhaustMaterial) continue;
        exhaust.push_back((v[i].position + v[i + 1].position + v[i + 2].position) / 3.f);
    }
    std::vector<glm::vec3> centres;
    if (exhaust.empty() || engineCount < 1) return centres;
    const size_t run = std::max<size_t>(exhaust.size() / static_cast<size_t>(engineCount), 1);
    for (size_t start = 0; start + run <= exhaust.size(); start += run) {
        glm::vec3 sum(0.f);
        for (size_t k = start; k < start + run; ++k) sum += exhaust[k];
        centres.push_back(sum / static_cast<float>(run));
    }
    return centres;
}

}  // namespace

std::string ShipMeshName(int shipId) {
    return "ship:" + std::to_string(shipId);
}

uint32_t ShipMeshSeed(int shipId) {
    if (shipId >= 0 && static_cast<size_t>(shipId) < kShipSeeds.size())
        return kShipSeeds[static_cast<size_t>(shipId)];
    return kSeedBase + static_cast<uint32_t>(shipId);
}

ProceduralShipMesh::Params ShipMeshParams(int shipId) {
    return ProceduralShipMesh::Params::FromSeed(ShipMeshSeed(shipId));
}

std::vector<engine::Color> ShipColors(int shipId) {
    const size_t n = kLooks.size();
    const ShipLook& look = kLooks[(static_cast<size_t>(shipId) % n + n) % n];
    return {look.hull, look.wings, look.canopy, look.exhaust};
}

std::string RegisterShipMesh(int shipId) {
    std::string name = ShipMeshName(shipId);
    auto& library = engine::MeshLibrary::Current();
    if (!library.Has(name)) library.Add(name, ProceduralShipMesh::Make(ShipMeshParams(shipId)));
    return name;
}

void AddShipVisuals(engine::GameObject& model, int shipId) {
    const std::string name = RegisterShipMesh(shipId);
    const engine::MeshPtr mesh = engine::MeshLibrary::Current().Find(name);
    if (!mesh) return;
    const float scale = FitScale(*mesh);

    engine::GameObject& body = AddVisualChild(model, "Visual_Ship");
    auto& renderer = body.AddComponent<engine::MeshRenderer>();
    renderer.primitive = engine::MeshRenderer::Primitive::Named;
    renderer.meshName = name;
    renderer.size = glm::vec3(scale);
    const auto colours = ShipColors(shipId);
    renderer.materials.assign(colours.begin(), colours.end());

    // Particles are not lit, so the exhaust's overbright colour is brought back to its hue.
    const engine::Color glow = renderer.materials[ProceduralShipMesh::kExhaustMaterial];
    const float peak = std::max({glow.r, glow.g, glow.b, 1e-3f});
    const glm::quat backwards = glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
    const std::vector<glm::vec3> centres =
        ExhaustCentres(*mesh, ShipMeshParams(shipId).engineCount);
    for (size_t i = 0; i < centres.size(); ++i) {
        engine::GameObject& plume =
            AddVisualChild(model, "Visual_Exhaust_" + std::to_string(i), centres[i] * scale);
        plume.transform().SetLocalRotation(backwards);
        auto& fx = plume.AddComponent<engine::ParticleSystem>();
        fx.loop = true;
        fx.duration = 1.f;
        fx.playOnAwake = true;
        fx.startLifetime = kPlumeLifetime;
        fx.startSpeed = kPlumeSpeed;
        fx.startSize = kPlumeSize;
        fx.rateOverTime = kPlumeRate;
        fx.coneAngle = kPlumeCone;
        fx.startColor = glm::vec4(glow.r / peak, glow.g / peak, glow.b / peak, kPlumeAlpha);
    }
}

}  // namespace game::content
