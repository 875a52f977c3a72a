#pragma once
// Draws the 3D scene with OpenGL 3.3 core from the main camera: every registered mesh renderer
// flat-shaded (one directional light plus ambient, a colour per material slot), then the
// see-through parts: particle systems as camera-facing billboards (systems whose object name
// contains "SpeedLines" as streaks along their flight), and trails as camera-facing strips.
// Cameras with a target texture are drawn the same way into an offscreen picture of their own
// (DrawCameraTargets), which the widget renderer then shows inside a RawImage's rectangle.
// Needs a current GL context for its whole life.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Clears the viewport and draws the scene of the current app into it.
    void DrawScene(int viewportWidth, int viewportHeight) {
        DrawScene(0, 0, viewportWidth, viewportHeight);
    }
    /// The same into a viewport whose lower-left corner is at (x, y) of the framebuffer; nothing
    /// outside it is touched.
    void DrawScene(int x, int y, int viewportWidth, int viewportHeight);

    /// Sizes every texture that a shown RawImage asks for to the pixels of that widget's
    /// rectangle, and draws each enabled camera whose target texture is asked for into it.
    /// Call it before DrawScene: it binds framebuffers and viewports of its own, and leaves the
    /// window's framebuffer bound.
    void DrawCameraTargets();

    /// Counts of the last DrawScene, for benchmarks and tests.
    struct Stats {
        int meshes = 0;
        int triangles = 0;
        int particles = 0;
        int trailSegments = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
    };
    struct ColorVertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    struct Target {
        std::weak_ptr<RenderTexture> owner;
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };
    /// Draws the scene as `cam` sees it into the viewport of the bound framebuffer.
    void DrawView(const Camera& cam, int x, int y, int viewportWidth, int viewportHeight);
    /// The offscreen picture of `texture` at its size, made or remade as needed.
    Target& TargetFor(const std::shared_ptr<RenderTexture>& texture);
    static void Release(Target& target);
    const GpuMesh* Upload(const MeshPtr& mesh);
    void PruneMeshes();
    void DrawMeshes(const glm::mat4& viewProj, bool transparentPass);
    void CollectParticles(const glm::vec3& camPos, const glm::vec3& camRight,
                          const glm::vec3& camUp);
    void CollectTrails(const glm::vec3& camPos);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& ca, const glm::vec4& cb);
    void FlushColorVertices(const glm::mat4& viewProj);

    unsigned meshProgram_ = 0;
    unsigned colorProgram_ = 0;
    unsigned skyProgram_ = 0;
    unsigned skyVao_ = 0;
    int uSkyInvViewProj_ = -1, uSkyBase_ = -1;
    unsigned colorVao_ = 0;
    unsigned colorVbo_ = 0;
    int uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uColors_ = -1, uLightDir_ = -1,
        uLightColor_ = -1, uAmbient_ = -1, uColorViewProj_ = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::vector<ColorVertex> colorVertices_;
    uint64_t frames_ = 0;
    Stats stats_;
};

}  // namespace engine::sdl
