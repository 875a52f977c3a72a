#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& r) {
    if (std::find(list.begin(), list.end(), &r) == list.end()) list.push_back(&r);
}

template <class T>
void Erase(std::vector<T*>& list, T& r) {
    list.erase(std::remove(list.begin(), list.end(), &r), list.end());
}

}  // namespace

RenderRegistry& RenderRegistry::Current() {
    return App::Current().Service<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer& r) {
    AddOnce(meshes_, r);
}
void RenderRegistry::Remove(MeshRenderer& r) {
    Erase(meshes_, r);
}
void RenderRegistry::Add(TrailRenderer& r) {
    AddOnce(trails_, r);
}
void RenderRegistry::Remove(TrailRenderer& r) {
    Erase(trails_, r);
}

}  // namespace engine
