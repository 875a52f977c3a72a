/*
 * Builds a flat-shaded triangle list, with adding, quads and appending all funnelled through
 * AddTriangle, which alone writes vertices, bounds and the material count.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int material) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area; the negated test below also rejects
    // NaN.
    const float len = glm::length(cross);
    // Slivers this thin (a sphere's pole, float noise) have no reliable facing: skip them.
    if (!(len > 1e-7f)) return;
    const glm::vec3 n = cross / len;
    if (material < 0) material = 0;
    for (glm::vec3 p : {a, b, c}) {
        // Grow must run before the push, because it recognises the first point by the vertex list
        // still being empty.
        Grow(p);
        vertices_.push_back({p, n, material});
    }
    materialCount_ = std::max(materialCount_, material + 1);
}

void Mesh::AddTriangleOutward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside,
                              int material) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // A negative dot product means the normal faces `inside`; swapping two corners reverses the
    // winding and so the normal.
    if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) std::swap(b, c);
    AddTriangle(a, b, c, material);
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int material) {
    AddTriangle(a, b, c, material);
    AddTriangle(a, c, d, material);
}

void Mesh::Append(const Mesh& other, int materialOffset) {
    const auto& v = other.vertices_;
    // Normals are recomputed and bounds grown for each copied triangle, so with offset 2 a slot 1
    // triangle lands in slot 3.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        AddTriangle(v[i].position, v[i + 1].position, v[i + 2].position,
                    v[i].material + materialOffset);
}

float Mesh::SurfaceArea() const {
    float area = 0.f;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const glm::vec3 a = vertices_[i].position, b = vertices_[i + 1].position,
                        c = vertices_[i + 2].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

void Mesh::Grow(glm::vec3 p) {
    if (vertices_.empty()) {
        min_ = max_ = p;
        return;
    }
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
}

}  // namespace engine
