/*
 * Keeps shared meshes by name in the current app's service, refusing entries that Find could not
 * tell from a missing one.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/util/Log.h"

namespace engine {

MeshLibrary& MeshLibrary::Current() {
    return App::Current().Service<MeshLibrary>();
}

void MeshLibrary::Add(std::string name, MeshPtr mesh) {
    if (name.empty() || !mesh) {
        log::Warning("MeshLibrary: a mesh needs a name and a mesh; ignored");
        return;
    }
    // Replacing an entry leaves the old mesh alive for whoever still holds its MeshPtr.
    meshes_[std::move(name)] = std::move(mesh);
}

bool MeshLibrary::Has(std::string_view name) const {
    return meshes_.find(name) != meshes_.end();
}

MeshPtr MeshLibrary::Find(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace engine
