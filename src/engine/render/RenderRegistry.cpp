/*
 * Keeps two unordered lists of pointers to the mesh and trail renderers to draw. The Add and
 * Remove overloads share one pair of templates, which keep each renderer's stored index equal to
 * its place in the list.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

template <class T>
void RenderRegistry::AddOnce(std::vector<T*>& list, T& r) {
    if (r.registryIndex_ != T::kNotRegistered) return;
    r.registryIndex_ = list.size();
    list.push_back(&r);
}

template <class T>
void RenderRegistry::SwapRemove(std::vector<T*>& list, T& r) {
    const size_t at = r.registryIndex_;
    if (at == T::kNotRegistered || at >= list.size() || list[at] != &r) return;
    // Removing A from [A, B, C] moves C to place 0, which leaves [C, B].
    T* last = list.back();
    list[at] = last;
    last->registryIndex_ = at;
    list.pop_back();
    // Must come last: when r is itself the tail, the move has just rewritten its index.
    r.registryIndex_ = T::kNotRegistered;
}

RenderRegistry::RenderRegistry() {
    meshes_.reserve(4096);
    trails_.reserve(256);
}

RenderRegistry& RenderRegistry::Current() {
    return App::Current().Service<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer& r) {
    AddOnce(meshes_, r);
}
void RenderRegistry::Remove(MeshRenderer& r) {
    SwapRemove(meshes_, r);
}
void RenderRegistry::Add(TrailRenderer& r) {
    AddOnce(trails_, r);
}
void RenderRegistry::Remove(TrailRenderer& r) {
    SwapRemove(trails_, r);
}

}  // namespace engine
