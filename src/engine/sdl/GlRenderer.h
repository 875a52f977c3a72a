#pragma once
// Draws the 3D scene with OpenGL 3.3 core from the main camera: every registered mesh renderer
// flat-shaded (one directional light plus ambient, a colour per material slot), then the
// see-through parts: particle systems as camera-facing billboards (systems whose object name
// contains "SpeedLines" as streaks along their flight), and trails as camera-facing strips.
// Needs a current GL context for its whole life.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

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
    std::vector<ColorVertex> colorVertices_;
    uint64_t frames_ = 0;
    Stats stats_;
};

}  // namespace engine::sdl
