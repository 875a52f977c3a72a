#pragma once
// Shows a mesh at its object's transform: one of the built-in shapes or a named procedural mesh
// (see MeshLibrary), scaled by `size`, each material slot in its own colour. The desktop
// renderer draws every enabled mesh renderer on an active object, flat-shaded with the scene's
// light (RenderSettings).
//
//   auto& r = go.AddComponent<engine::MeshRenderer>();
//   r.primitive = engine::MeshRenderer::Primitive::Capsule;
//   r.size = {0.5f, 0.5f, 0.5f};
//   r.materials = {engine::Color::red};

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    enum class Primitive { Box, Sphere, Capsule, Cylinder, Named };

    Primitive primitive = Primitive::Box;
    /// The MeshLibrary name, for Primitive::Named.
    std::string meshName;
    /// Scale of the mesh in the object's local space, on top of the transform's own scale.
    glm::vec3 size{1.f, 1.f, 1.f};
    /// Colour of each material slot; slots beyond the list take the last colour (white when the
    /// list is empty). Alpha below 1 is drawn see-through.
    /// Pooled, like the renderer itself: every copy of a template makes this list anew.
    pool::PooledVector<Color> materials = pool::PooledVector<Color>(1, Color::white);

    /// Shows `mesh` itself (a mesh not in the library); it wins over primitive and meshName.
    /// nullptr goes back to them.
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    /// What is drawn: the mesh set with SetMesh, else the primitive, else the named mesh of the
    /// current app's library. nullptr when a named mesh is missing (nothing is drawn).
    MeshPtr ResolveMesh() const;
    /// The colour of material slot `slot`.
    Color MaterialColor(int slot) const;
    /// Mesh space to world: the transform's matrix times `size`.
    glm::mat4 ModelMatrix() const;

    static const char* PrimitiveName(Primitive p);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);

    MeshPtr mesh_;
    /// Place in RenderRegistry's list while enabled, for removal in constant time.
    size_t registryIndex_ = kNotRegistered;
};

}  // namespace engine
