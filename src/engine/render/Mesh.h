#pragma once
// A triangle mesh for the renderer: a plain list of triangles, three vertices each, with the
// face normal on every vertex (the game is drawn flat-shaded, so no vertex is shared between
// faces) and a material slot per triangle (the MeshRenderer gives each slot its colour).
//
// Meshes are built once and then shared read-only through MeshPtr: the primitives, the ships'
// procedural meshes and the GPU buffers made from them all refer to the same object.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        /// Material slot of the vertex's triangle.
        int material;
    };

    /// Adds the triangle a, b, c, front face counter-clockwise seen from outside; its normal
    /// points to that side. Degenerate triangles (no area) are skipped.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int material = 0);
    /// Adds the triangle with its normal pointing away from `inside` (a point inside the convex
    /// part being built), whatever order the corners come in.
    void AddTriangleOutward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside,
                            int material = 0);
    /// Two triangles a, b, c and a, c, d.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int material = 0);
    /// Appends every triangle of `other`, its material slots moved up by `materialOffset`.
    void Append(const Mesh& other, int materialOffset = 0);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    size_t triangleCount() const { return vertices_.size() / 3; }
    /// One more than the highest material slot used (0 for an empty mesh).
    int materialCount() const { return materialCount_; }
    /// The axis-aligned bounds of the vertices (both zero for an empty mesh).
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }
    /// Sum of the triangle areas.
    float SurfaceArea() const;

private:
    void Grow(glm::vec3 p);

    std::vector<Vertex> vertices_;
    int materialCount_ = 0;
    glm::vec3 min_{0.f};
    glm::vec3 max_{0.f};
};

}  // namespace engine
