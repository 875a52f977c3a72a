#pragma once
// Named procedural meshes of the current app ("ship:Falcon", "asteroid"), so that templates can
// ask for a mesh by name and the mesh is built once however many objects show it:
//
//   auto& lib = engine::MeshLibrary::Current();
//   if (!lib.Has(name)) lib.Add(name, engine::ProceduralShipMesh::Make(params));
//   renderer.primitive = engine::MeshRenderer::Primitive::Named;
//   renderer.meshName = name;
//
// It is an app service, so it starts empty with every app (and every test).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary : public Service {
public:
    static MeshLibrary& Current();

    /// Adds or replaces the mesh of `name`. An empty name or a null mesh is logged and ignored.
    void Add(std::string name, MeshPtr mesh);
    bool Has(std::string_view name) const;
    /// The mesh of `name`, or nullptr.
    MeshPtr Find(std::string_view name) const;
    size_t size() const { return meshes_.size(); }

private:
    std::map<std::string, MeshPtr, std::less<>> meshes_;
};

}  // namespace engine
