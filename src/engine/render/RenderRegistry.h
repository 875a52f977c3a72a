#pragma once
// What the renderer draws this frame: the enabled mesh and trail renderers on active objects
// (they add themselves while enabled) and the scene's lighting. One per app.
//
// Adding and removing take constant time: each renderer keeps its own position in the list, and
// a removal moves the last renderer into the freed place. A world of many thousand pooled
// objects enables and disables its renderers in bulk, so a search per call would make building
// it quadratic.

#include <vector>

#include "engine/core/App.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class MeshRenderer;
class TrailRenderer;

class RenderRegistry : public Service {
public:
    /// Makes room for a busy scene's renderers, so that spawning never grows the lists.
    RenderRegistry();

    static RenderRegistry& Current();

    RenderSettings settings;

    /// Every registered renderer once; the order is not kept across removals.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<TrailRenderer*>& trailRenderers() const { return trails_; }

    // Called by the renderers themselves.
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(TrailRenderer& r);
    void Remove(TrailRenderer& r);

private:
    // Each renderer holds registryIndex_: its place in the list, or kNotRegistered.
    template <class T>
    static void AddOnce(std::vector<T*>& list, T& r);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& r);

    std::vector<MeshRenderer*> meshes_;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
