#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// A point on a sphere of `radius` around `centre`: `polar` from +y down, `azimuth` about y.
glm::vec3 SpherePoint(glm::vec3 centre, float radius, float polar, float azimuth) {
    return centre + radius * glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                       std::sin(polar) * std::sin(azimuth));
}

// The band of a round shape between two rings: ring k has radius r[k] at height y[k]. Each
// facet is oriented away from the axis point at its own height.
void Band(Mesh& m, float r0, float y0, float r1, float y1, int slices) {
    const float step = glm::two_pi<float>() / static_cast<float>(slices);
    const glm::vec3 inside(0.f, 0.5f * (y0 + y1), 0.f);
    for (int i = 0; i < slices; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const glm::vec3 p00(r0 * std::cos(a0), y0, r0 * std::sin(a0));
        const glm::vec3 p01(r0 * std::cos(a1), y0, r0 * std::sin(a1));
        const glm::vec3 p10(r1 * std::cos(a0), y1, r1 * std::sin(a0));
        const glm::vec3 p11(r1 * std::cos(a1), y1, r1 * std::sin(a1));
        m.AddTriangleOutward(p00, p01, p11, inside);
        m.AddTriangleOutward(p00, p11, p10, inside);
    }
}

// A disc capping a round shape at height y, facing +y when `up`, -y otherwise.
void Cap(Mesh& m, float r, float y, int slices, bool up) {
    const float step = glm::two_pi<float>() / static_cast<float>(slices);
    const glm::vec3 centre(0.f, y, 0.f);
    const glm::vec3 inside(0.f, up ? y - 1.f : y + 1.f, 0.f);
    for (int i = 0; i < slices; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        m.AddTriangleOutward(centre, {r * std::cos(a0), y, r * std::sin(a0)},
                             {r * std::cos(a1), y, r * std::sin(a1)}, inside);
    }
}

// Rings from `polarFrom` to `polarTo` of a sphere of `radius` whose centre is at height `cy`.
void SphereBands(Mesh& m, float radius, float cy, float polarFrom, float polarTo, int rings,
                 int slices) {
    for (int k = 0; k < rings; ++k) {
        const float t0 = polarFrom + (polarTo - polarFrom) * static_cast<float>(k) / rings;
        const float t1 = polarFrom + (polarTo - polarFrom) * static_cast<float>(k + 1) / rings;
        const glm::vec3 a = SpherePoint({0.f, cy, 0.f}, radius, t0, 0.f);
        const glm::vec3 b = SpherePoint({0.f, cy, 0.f}, radius, t1, 0.f);
        // The poles' rings have no radius (sin(pi) is not quite 0 in float).
        auto radiusOf = [](glm::vec3 q) {
            const float r = std::hypot(q.x, q.z);
            return r < 1e-5f ? 0.f : r;
        };
        Band(m, radiusOf(a), a.y, radiusOf(b), b.y, slices);
    }
}

}  // namespace

Mesh PrimitiveMesh::MakeBox(glm::vec3 size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                            {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                            {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const glm::vec3 centre(0.f);
    for (const auto& f : faces) {
        m.AddTriangleOutward(c[f[0]], c[f[1]], c[f[2]], centre);
        m.AddTriangleOutward(c[f[0]], c[f[2]], c[f[3]], centre);
    }
    return m;
}

Mesh PrimitiveMesh::MakeSphere(float radius, int slices, int stacks) {
    Mesh m;
    SphereBands(m, radius, 0.f, 0.f, glm::pi<float>(), std::max(stacks, 2), std::max(slices, 3));
    return m;
}

Mesh PrimitiveMesh::MakeCapsule(float radius, float height, int slices, int stacks) {
    Mesh m;
    slices = std::max(slices, 3);
    const int half = std::max(stacks / 2, 1);
    const float straight = std::max(height * 0.5f - radius, 0.f);
    SphereBands(m, radius, straight, 0.f, glm::half_pi<float>(), half, slices);
    if (straight > 0.f) Band(m, radius, -straight, radius, straight, slices);
    SphereBands(m, radius, -straight, glm::half_pi<float>(), glm::pi<float>(), half, slices);
    return m;
}

Mesh PrimitiveMesh::MakeCylinder(float radius, float height, int slices) {
    Mesh m;
    slices = std::max(slices, 3);
    const float h = height * 0.5f;
    Band(m, radius, -h, radius, h, slices);
    Cap(m, radius, h, slices, true);
    Cap(m, radius, -h, slices, false);
    return m;
}

MeshPtr PrimitiveMesh::Box() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeBox(glm::vec3(1.f)));
    return mesh;
}

MeshPtr PrimitiveMesh::Sphere() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeSphere(0.5f, kSlices, kStacks));
    return mesh;
}

MeshPtr PrimitiveMesh::Capsule() {
    static const MeshPtr mesh =
        std::make_shared<const Mesh>(MakeCapsule(0.5f, 2.f, kSlices, kStacks));
    return mesh;
}

MeshPtr PrimitiveMesh::Cylinder() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeCylinder(0.5f, 2.f, kSlices));
    return mesh;
}

}  // namespace engine
