#include "content/Visuals.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/util/Random.h"

namespace game::content {

namespace {

/// Rings from pole to pole and points around each ring of the rock: few, so its facets show.
constexpr int kRockSlices = 10;
constexpr int kRockStacks = 6;
/// Bumps take a vertex in to this share of the full radius.
constexpr float kRockMinRadius = 0.78f;
/// Share of the faces in the darker rock colour.
constexpr float kRockDarkShare = 0.3f;
constexpr uint32_t kRockSeed = 4242;

}  // namespace

bool IsVisualObject(const engine::GameObject& go) {
    return go.name().starts_with(kVisualPrefix);
}

engine::GameObject& AddVisualChild(engine::GameObject& parent, std::string_view name,
                                   glm::vec3 localPosition) {
    engine::GameObject& go = engine::GameObject::Create(std::string(name), &parent.transform());
    go.transform().SetLocalPosition(localPosition);
    return go;
}

engine::MeshRenderer& AddMesh(engine::GameObject& go, engine::MeshRenderer::Primitive primitive,
                              glm::vec3 size, engine::Color colour) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.primitive = primitive;
    r.size = size;
    r.materials = {colour};
    return r;
}

void AddBox(engine::Mesh& mesh, glm::vec3 centre, glm::vec3 size, int material) {
    const glm::vec3 h = 0.5f * size;
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = centre + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Each face by its four corners in order around it.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        mesh.AddTriangleOutward(c[f[0]], c[f[1]], c[f[2]], centre, material);
        mesh.AddTriangleOutward(c[f[0]], c[f[2]], c[f[3]], centre, material);
    }
}

engine::Color PickupColor(std::string_view tag) {
    if (tag == "C_Heart") return palette::kHeart;
    if (tag == "C_Kavach") return palette::kKavach;
    if (tag == "C_Bullet") return palette::kBulletPickup;
    if (tag == "C_Jala") return palette::kJala;
    if (tag == "C_Star") return palette::kStar;
    return engine::Color::white;
}

engine::Mesh MakeAsteroidMesh() {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(kRockSeed);
    // A coarse sphere of radius 0.5 whose points are pushed in by random amounts; the poles are
    // single points.
    const float r = 0.5f;
    auto bump = [&] { return r * engine::Random::Range(kRockMinRadius, 1.f); };
    std::vector<std::vector<glm::vec3>> rings;
    for (int j = 1; j < kRockStacks; ++j) {
        const float polar = glm::pi<float>() * static_cast<float>(j) / kRockStacks;
        std::vector<glm::vec3> ring;
        for (int i = 0; i < kRockSlices; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kRockSlices;
            const glm::vec3 dir(std::sin(polar) * std::cos(a), std::cos(polar),
                                std::sin(polar) * std::sin(a));
            ring.push_back(dir * bump());
        }
        rings.push_back(std::move(ring));
    }
    const glm::vec3 top(0.f, bump(), 0.f), bottom(0.f, -bump(), 0.f);
    const glm::vec3 centre(0.f);
    engine::Mesh m;
    auto material = [] { return engine::Random::value() < kRockDarkShare ? 1 : 0; };
    for (int i = 0; i < kRockSlices; ++i) {
        const int k = (i + 1) % kRockSlices;
        m.AddTriangleOutward(top, rings.front()[i], rings.front()[k], centre, material());
        m.AddTriangleOutward(bottom, rings.back()[i], rings.back()[k], centre, material());
        for (size_t j = 0; j + 1 < rings.size(); ++j) {
            const int mat = material();
            m.AddTriangleOutward(rings[j][i], rings[j][k], rings[j + 1][k], centre, mat);
            m.AddTriangleOutward(rings[j][i], rings[j + 1][k], rings[j + 1][i], centre, mat);
        }
    }
    engine::Random::SetState(saved);
    return m;
}

void RegisterAsteroidMesh() {
    auto& library = engine::MeshLibrary::Current();
    if (!library.Has(kAsteroidMeshName))
        library.Add(kAsteroidMeshName, std::make_shared<const engine::Mesh>(MakeAsteroidMesh()));
}

}  // namespace game::content
