#pragma once
// What the renderer draws this frame: the enabled mesh and trail renderers on active objects
// (they add themselves while enabled) and the scene's lighting. One per app.

#include <vector>

#include "engine/core/App.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class MeshRenderer;
class TrailRenderer;

class RenderRegistry : public Service {
public:
    static RenderRegistry& Current();

    RenderSettings settings;

    /// In the order they were enabled.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<TrailRenderer*>& trailRenderers() const { return trails_; }

    // Called by the renderers themselves.
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(TrailRenderer& r);
    void Remove(TrailRenderer& r);

private:
    std::vector<MeshRenderer*> meshes_;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
