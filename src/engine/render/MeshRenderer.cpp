/*
 * Turns a renderer's settings into a mesh, slot colours and a model matrix, and keeps it listed in
 * RenderRegistry between OnEnable and OnDisable.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshPtr MeshRenderer::ResolveMesh() const {
    if (mesh_) return mesh_;
    switch (primitive) {
        case Primitive::Box:
            return PrimitiveMesh::Box();
        case Primitive::Sphere:
            return PrimitiveMesh::Sphere();
        case Primitive::Capsule:
            return PrimitiveMesh::Capsule();
        case Primitive::Cylinder:
            return PrimitiveMesh::Cylinder();
        case Primitive::Named:
            // The library belongs to an app, so without one a named mesh resolves to nullptr
            // instead of asking for the service.
            return App::Exists() ? MeshLibrary::Current().Find(meshName) : nullptr;
    }
    return nullptr;
}

Color MeshRenderer::MaterialColor(int slot) const {
    if (materials.empty()) return Color::white;
    if (slot < 0) slot = 0;
    // With three materials, slot 5 takes index 2. The empty list has to be handled first, since
    // size() - 1 would wrap around.
    const size_t i = std::min(static_cast<size_t>(slot), materials.size() - 1);
    return materials[i];
}

glm::mat4 MeshRenderer::ModelMatrix() const {
    // glm::scale multiplies on the right, so `size` acts on the mesh before the object's own
    // scale, rotation and position.
    return glm::scale(transform().localToWorldMatrix(), size);
}

const char* MeshRenderer::PrimitiveName(Primitive p) {
    switch (p) {
        case Primitive::Box:
            return "Box";
        case Primitive::Sphere:
            return "Sphere";
        case Primitive::Capsule:
            return "Capsule";
        case Primitive::Cylinder:
            return "Cylinder";
        case Primitive::Named:
            return "Named";
    }
    return "?";
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Current().Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Current().Remove(*this);
}

}  // namespace engine
