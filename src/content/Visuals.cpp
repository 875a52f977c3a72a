/*
 * Makes the meshes and small helpers that give game objects their look. Procedural shapes are
 * built as triangle lists, either a bumpy sphere or a flat outline given thickness, and then
 * stored by name in the current MeshLibrary so that later requests reuse them. The register
 * functions may be called repeatedly, since they build only what the library lacks. The rock
 * borrows the shared random generator and hands it back as it was.
 */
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
// Six stacks leave five rings between the poles; with 10 slices that makes 20 cap triangles and 80
// between the rings, 100 in all.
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
    engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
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
    // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101)
    // lies at +x, -y, +z. The face table below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        c[i] = centre + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Each face by its four corners in order around it.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each face is split along the diagonal from its first to its third corner, so the corners
    // must be listed around the edge, not crosswise. The box centre serves as the inside point for
    // telling which way is out.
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
    // The generator is shared: without the restore at the end, random draws elsewhere would carry
    // on from the rock's fixed seed after each build.
    const engine::Random::State saved = engine::Random::GetState();
    // The shape depends on the order and number of draws as well as the seed, so an extra draw
    // anywhere below changes the rock.
    engine::Random::InitState(kRockSeed);
    // A coarse sphere of radius 0.5 whose points are pushed in by random amounts; the poles are
    // single points.
    const float r = 0.5f;
    // Gives a radius from 0.39 to 0.5, so no vertex leaves the sphere of diameter 1.
    auto bump = [&] { return r * engine::Random::Range(kRockMinRadius, 1.f); };
    std::vector<std::vector<glm::vec3>> rings;
    // Starts at 1 and stops before kRockStacks to leave out the poles. Rings are 30 degrees apart
    // from the top down, so the front ring is next to the top and the third is the equator.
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
        // Wraps round, so slice 9 joins slice 0 and closes the rock.
        const int k = (i + 1) % kRockSlices;
        m.AddTriangleOutward(top, rings.front()[i], rings.front()[k], centre, material());
        m.AddTriangleOutward(bottom, rings.back()[i], rings.back()[k], centre, material());
        for (size_t j = 0; j + 1 < rings.size(); ++j) {
            // Drawn once for both triangles, so the four-sided patch has one colour.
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

// Each outline edge yields four triangles, so the 40-point heart has 160. The last point joins
// back to the first, so callers must not repeat it. An empty outline gives an empty mesh.
engine::Mesh MakeExtrudedMesh(const std::vector<glm::vec2>& outline, float depth) {
    engine::Mesh m;
    const float h = 0.5f * depth;
    const glm::vec3 centre(0.f);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        // Front and back faces as fans from the middle, and the side band.
        m.AddTriangleOutward({0.f, 0.f, -h}, {a, -h}, {b, -h}, centre, 0);
        m.AddTriangleOutward({0.f, 0.f, h}, {a, h}, {b, h}, centre, 0);
        // The origin can stand for the inside here because the outline surrounds it; an outline
        // lying off to one side would confuse the band's facing.
        m.AddTriangleOutward({a, -h}, {b, -h}, {b, h}, {0.f, 0.f, 0.f}, 0);
        m.AddTriangleOutward({a, -h}, {b, h}, {a, h}, {0.f, 0.f, 0.f}, 0);
    }
    return m;
}

namespace {

std::vector<glm::vec2> HeartOutline() {
    // The classic heart curve, centred on its middle and scaled to 1 across.
    std::vector<glm::vec2> pts;
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / kSteps;
        // With a whole exponent, pow keeps the sign of a negative sine, which gives the left half;
        // a fractional one would give NaN there.
        const float x = 16.f * std::pow(std::sin(t), 3.f);
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2.f * t) - 2.f * std::cos(3.f * t) -
                        std::cos(4.f * t);
        // x runs from -16 to 16, so dividing by 32 makes it 1 across. The shift by 3 puts the top
        // notch at y = 0.25 and the tip at about -0.44, which keeps the origin well inside for the
        // fans.
        pts.push_back(glm::vec2(x, y + 3.f) / 32.f);
    }
    return pts;
}

std::vector<glm::vec2> StarOutline() {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, with even points as tips and odd ones as the
        // notches between them.
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.f;
        const float r = i % 2 == 0 ? 0.5f : 0.21f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

std::vector<glm::vec2> DropOutline() {
    // A round bottom under a point.
    std::vector<glm::vec2> pts;
    pts.push_back({0.f, 0.5f});
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        // Sweeps clockwise from about 31 degrees through the bottom to about -211, the mirror
        // image of the start. Both ends lie close to where lines from the tip touch the circle, so
        // the straight sides run smoothly into the curve. The inclusive loop bound is what reaches
        // the second end.
        const float t = glm::pi<float>() * (0.17f - 1.34f * static_cast<float>(i) / kSteps);
        pts.push_back({0.33f * std::cos(t), -0.14f + 0.33f * std::sin(t)});
    }
    return pts;
}

}  // namespace

void RegisterPickupMeshes() {
    auto& library = engine::MeshLibrary::Current();
    // Every pick-up copy comes through here: the outline is only worked out for a missing mesh.
    const auto add = [&](const char* name, std::vector<glm::vec2> (*outline)()) {
        if (!library.Has(name))
            library.Add(name,
                        std::make_shared<const engine::Mesh>(MakeExtrudedMesh(outline(), 0.35f)));
    };
    // Each name is checked on its own, so a library that holds some of these meshes gains just the
    // others.
    add(kHeartMeshName, HeartOutline);
    add(kStarMeshName, StarOutline);
    add(kDropMeshName, DropOutline);
}

}  // namespace game::content
