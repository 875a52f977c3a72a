#pragma once
// The built-in shapes, as low-poly flat-shaded meshes centred on the origin, made once per
// process and shared:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, 2 high along y (hemispheres included)
//   Cylinder  diameter 1, 2 high along y
// A MeshRenderer's size scales them, so a size of (2, 0.5, 4) gives a 2 x 0.5 x 4 box.

#include "engine/render/Mesh.h"

namespace engine {

class PrimitiveMesh {
public:
    PrimitiveMesh() = delete;

    static MeshPtr Box();
    static MeshPtr Sphere();
    static MeshPtr Capsule();
    static MeshPtr Cylinder();

    /// Around-the-axis facets of the round shapes, and rings from pole to pole of the sphere.
    static constexpr int kSlices = 16;
    static constexpr int kStacks = 8;

    // Builders behind the shared meshes, for other resolutions.
    static Mesh MakeBox(glm::vec3 size);
    /// A sphere of `radius` as `slices` x `stacks` quads (triangles at the poles).
    static Mesh MakeSphere(float radius, int slices, int stacks);
    /// A capsule along y: `height` from tip to tip, `radius` wide, with hemispheres of
    /// `stacks / 2` rings each.
    static Mesh MakeCapsule(float radius, float height, int slices, int stacks);
    static Mesh MakeCylinder(float radius, float height, int slices);
};

}  // namespace engine
