/*
 * Renders a camera's view in a fixed sequence: sky, opaque meshes, see-through meshes, then trails
 * and particles. DrawScene does this for the main camera and DrawCameraTargets for cameras with
 * their own texture; both go through DrawView. Meshes are uploaded on first use and drawn straight
 * from GPU buffers, while trails and particles are rebuilt on the CPU into colorVertices_ and sent
 * in one draw by FlushColorVertices. The GPU copies of meshes and textures sit in maps keyed by
 * address, with weak owners, so the caches never keep a mesh or texture alive.
 */
#include "engine/sdl/GlRenderer.h"

// Must come before the GL headers: glext.h declares the functions newer than OpenGL 1.1, such as
// glCreateShader, only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

// Tied to uColors[8] and the clamp to 0..7 in kMeshVertex: DrawMeshes uploads this many colours at
// once, so all three have to change together.
constexpr int kMaxMaterials = 8;

// The lighting is worked out per vertex: every vertex of a triangle carries the face normal, so
// the whole face gets one shade (flat shading) without a geometry shader.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aMaterial;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColors[8];
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    vec3 n = normalize(uNormalMat * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec4 base = uColors[clamp(int(aMaterial + 0.5), 0, 7)];
    vColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// Shared by the mesh and the colour program, so both vertex shaders must write an output named
// vColor of type vec4, or linking fails.
const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Positions arrive in world space, already transformed by CollectParticles and CollectTrails, so
// there is no model matrix and one draw call can hold the quads of many systems and trails.
const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The sky: one triangle over the whole viewport at the far plane. Each pixel's view direction
// picks its stars from a grid of cells (a few cells hold a star) and its nebula colour from
// smooth noise, so the sky is the same from frame to frame and needs no texture.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction is the pixel's far point minus its near point, both unprojected, so the
// camera's position cancels out: the stars turn with the camera but do not shift when it moves. A
// cell holds a star when its hash exceeds 0.975, and the same hash sets the brightness: just above
// 0.975 gives about 0.5, and 1.0 would give 0.5 + 20 * 0.025 = 1.0.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uBase;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
float fbm(vec3 p) {
    float v = 0.0, a = 0.5;
    for (int i = 0; i < 5; ++i) { v += a * noise(p); p = p * 2.03 + vec3(1.7); a *= 0.5; }
    return v;
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 col = uBase;
    float n1 = fbm(dir * 2.2);
    float n2 = fbm(dir * 3.1 + vec3(5.3, 1.1, 9.7));
    col += vec3(0.30, 0.05, 0.38) * smoothstep(0.42, 0.80, n1) * 0.55;
    col += vec3(0.03, 0.20, 0.42) * smoothstep(0.48, 0.86, n2) * 0.50;
    for (int layer = 0; layer < 2; ++layer) {
        float scale = layer == 0 ? 150.0 : 260.0;
        vec3 c = dir * scale;
        vec3 cell = floor(c);
        float h = hash(cell + float(layer) * 31.0);
        if (h > 0.975) {
            vec3 jitter = vec3(hash(cell + 1.3), hash(cell + 2.9), hash(cell + 4.1)) - 0.5;
            float d = length(c - (cell + 0.5 + jitter * 0.5));
            float glow = smoothstep(0.42, 0.0, d) * (0.5 + 20.0 * (h - 0.975));
            vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.85, 0.95), hash(cell + 7.7));
            col += tint * glow;
        }
    }
    fragColor = vec4(col, 1.0);
}
)";

// A failed compile is logged but the shader name is still returned; Link then fails as well and
// logs its own message, so one bad shader gives two log entries and no exception.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log::Error(std::string("GlRenderer: shader does not compile: ") + info);
    }
    return s;
}

unsigned Link(const char* vertex, const char* fragment) {
    const GLuint p = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program, so nothing
    // else has to keep track of vs and fs.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log::Error(std::string("GlRenderer: shader program does not link: ") + info);
    }
    return p;
}

glm::vec4 Vec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Dividing by a length near zero would give infinities or NaN that spread into every vertex built
// from the result, so vectors of length 1e-6 or less yield the fallback, which is returned as it
// is, without being normalized.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

// The uniform locations are fixed once a program is linked, so they are looked up here once. A
// name that is not found, also after a failed link, gives -1, which the glUniform calls silently
// ignore.
GlRenderer::GlRenderer() {
    meshProgram_ = Link(kMeshVertex, kFlatFragment);
    colorProgram_ = Link(kColorVertex, kFlatFragment);
    skyProgram_ = Link(kSkyVertex, kSkyFragment);
    uSkyInvViewProj_ = glGetUniformLocation(skyProgram_, "uInvViewProj");
    uSkyBase_ = glGetUniformLocation(skyProgram_, "uBase");
    // The sky triangle has no vertex attributes, as its corners come from gl_VertexID, but the
    // core profile still refuses to draw without a vertex array bound, hence this empty one.
    glGenVertexArrays(1, &skyVao_);
    uModel_ = glGetUniformLocation(meshProgram_, "uModel");
    uViewProj_ = glGetUniformLocation(meshProgram_, "uViewProj");
    uNormalMat_ = glGetUniformLocation(meshProgram_, "uNormalMat");
    uColors_ = glGetUniformLocation(meshProgram_, "uColors");
    uLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uColorViewProj_ = glGetUniformLocation(colorProgram_, "uViewProj");

    glGenVertexArrays(1, &colorVao_);
    glGenBuffers(1, &colorVbo_);
    // The vertex array remembers the attribute layout and the buffer bound when
    // glVertexAttribPointer is called. FlushColorVertices therefore only refills colorVbo_ and
    // binds this array, and the buffer name must stay the same for the renderer's life.
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

// Works from the stored GL names alone, so it makes no difference whether the meshes and textures
// that own the entries still exist.
GlRenderer::~GlRenderer() {
    for (auto& [key, t] : targets_) Release(t);
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &colorVbo_);
    glDeleteVertexArrays(1, &colorVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(colorProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Returns the GPU copy of a mesh, making it on the first call. The vertices are read only then:
// while the same mesh object lives, later calls return the existing buffer without comparing
// contents.
const GlRenderer::GpuMesh* GlRenderer::Upload(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // The same address may belong to a newer mesh once the old one is gone.
        if (it->second.owner.lock() == mesh) return &it->second;
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteVertexArrays(1, &it->second.vao);
        meshes_.erase(it);
    }
    // Seven tightly packed floats, 28 bytes per vertex. The material slot travels as a float, and
    // the shader adds 0.5 before truncating, so slot 3 arrives as 3.0, becomes 3.5 and is read as
    // 3.
    struct PackedVertex {
        float pos[3];
        float normal[3];
        float material;
    };
    std::vector<PackedVertex> data;
    data.reserve(mesh->vertices().size());
    for (const auto& v : mesh->vertices())
        data.push_back({{v.position.x, v.position.y, v.position.z},
                        {v.normal.x, v.normal.y, v.normal.z},
                        static_cast<float>(v.material)});
    GpuMesh g;
    g.owner = mesh;
    g.vertexCount = static_cast<int>(data.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)),
                 data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, material)));
    glBindVertexArray(0);
    // Elements of an unordered_map do not move when it grows, so the returned pointer holds until
    // this entry is erased, here or in PruneMeshes.
    return &meshes_.emplace(mesh.get(), g).first->second;
}

// Frees the buffers of meshes that no longer exist. Upload replaces a stale entry only if a new
// mesh lands on the same address, so without this sweep the others would pile up.
void GlRenderer::PruneMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// DrawView calls this twice per view, first for opaque and then for see-through meshes. Each call
// walks the whole list and skips what belongs to the other pass; blending and depth state are the
// caller's to set.
void GlRenderer::DrawMeshes(const glm::mat4& viewProj, bool transparentPass) {
    const RenderSettings& s = RenderRegistry::Current().settings;
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    const glm::vec3 light = SafeNormalize(s.lightDirection, {0.f, -1.f, 0.f});
    glUniform3f(uLightDir_, light.x, light.y, light.z);
    glUniform3f(uLightColor_, s.lightColor.r, s.lightColor.g, s.lightColor.b);
    glUniform3f(uAmbient_, s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
    // Copy: nothing may enable or disable a renderer while drawing, but be safe against it.
    const std::vector<MeshRenderer*> list = RenderRegistry::Current().meshRenderers();
    for (MeshRenderer* r : list) {
        if (!r->isActiveAndEnabled()) continue;
        const MeshPtr mesh = r->ResolveMesh();
        if (!mesh || mesh->vertices().empty()) continue;
        // All eight colours are uploaded, but only slots the mesh uses decide its pass: with two
        // materials, an alpha of 0.2 in slot 5 changes nothing, while 0.5 in slot 1 sends the
        // whole mesh to the see-through pass. A material count of 0 is treated as 1.
        glm::vec4 colors[kMaxMaterials];
        bool transparent = false;
        for (int i = 0; i < kMaxMaterials; ++i) {
            colors[i] = Vec4(r->MaterialColor(i));
            if (i < std::max(mesh->materialCount(), 1) && colors[i].a < 0.999f) transparent = true;
        }
        if (transparent != transparentPass) continue;
        const GpuMesh* g = Upload(mesh);
        const glm::mat4 model = r->ModelMatrix();
        // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
        // With x scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to
        // the edge (1, -1, 0), which becomes (2, -1, 0). The shader restores the unit length.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, &normalMat[0][0]);
        glUniform4fv(uColors_, kMaxMaterials, &colors[0][0]);
        glBindVertexArray(g->vao);
        glDrawArrays(GL_TRIANGLES, 0, g->vertexCount);
        ++stats_.meshes;
        stats_.triangles += g->vertexCount / 3;
    }
    glBindVertexArray(0);
}

// Queues the triangles a-b-c and a-c-d, so the corners must go round the quad in order; swapping c
// and d would fold it over itself. Nothing is drawn until FlushColorVertices.
void GlRenderer::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const glm::vec3& d, const glm::vec4& ca, const glm::vec4& cb) {
    // a, b at one end (colour ca), c, d at the other (colour cb).
    colorVertices_.push_back({a, ca});
    colorVertices_.push_back({b, ca});
    colorVertices_.push_back({c, cb});
    colorVertices_.push_back({a, ca});
    colorVertices_.push_back({c, cb});
    colorVertices_.push_back({d, cb});
}

void GlRenderer::CollectParticles(const glm::vec3& camPos, const glm::vec3& camRight,
                                  const glm::vec3& camUp) {
    std::vector<ParticleSystem::Particle> particles;
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        particles.clear();
        ps->GetParticles(particles);
        if (particles.empty()) continue;
        const glm::mat4 m = ps->transform().localToWorldMatrix();
        const glm::vec3 origin = glm::vec3(m * glm::vec4(0.f, 0.f, 0.f, 1.f));
        const bool streaks = ps->gameObject().name().find("SpeedLines") != std::string::npos;
        for (const auto& p : particles) {
            const glm::vec3 w = glm::vec3(m * glm::vec4(p.position, 1.f));
            const glm::vec4 col = p.color;
            const float size = std::max(p.size, 0.f);
            if (streaks) {
                // A thin line along the particle's flight: it flies straight out from the
                // emitter, so its direction is the way from the origin to it.
                const glm::vec3 dir = SafeNormalize(w - origin, glm::vec3(m[2]));
                // The streak grows with the particle: size 0.5 gives a length of 3 and a half
                // width of 0.04 * 0.5 + 0.01 = 0.03. The constant parts keep a particle of size 0
                // visible as a short, thin line.
                const float len = 1.f + 4.f * size;
                const glm::vec3 tail = w - dir * len;
                // The cross product is at right angles to both the flight and the line of sight,
                // which turns the strip's flat side to the camera. It vanishes when the particle
                // flies straight at or away from the camera, and camRight takes over.
                const glm::vec3 side =
                    SafeNormalize(glm::cross(dir, camPos - w), camRight) * (0.04f * size + 0.01f);
                glm::vec4 faded = col;
                faded.a = 0.f;
                AddQuad(w - side, w + side, tail + side, tail - side, col, faded);
            } else {
                // Half extents along the camera's own axes: for size 2 each corner lies 1 to the
                // side and 1 up or down from the centre, so the square faces the screen.
                const glm::vec3 r = camRight * (0.5f * size), u = camUp * (0.5f * size);
                AddQuad(w - r - u, w + r - u, w + r + u, w - r + u, col, col);
            }
            ++stats_.particles;
        }
    }
}

// Builds a strip per trail from its stored points, with one quad between neighbours. Expire runs
// first, so the points are read only after the trail has been brought up to the current time.
void GlRenderer::CollectTrails(const glm::vec3& camPos) {
    const double now = Time::time;
    for (TrailRenderer* t : RenderRegistry::Current().trailRenderers()) {
        if (!t->isActiveAndEnabled()) continue;
        t->Expire(now);
        std::vector<glm::vec3> pts;
        std::vector<float> along;
        // Keeps the age division below defined for a trail whose time is 0.
        const float life = std::max(t->time, 1e-4f);
        // Newest first: the head is where the object is now.
        pts.push_back(t->transform().position());
        along.push_back(0.f);
        const auto& points = t->points();
        for (auto it = points.rbegin(); it != points.rend(); ++it) {
            // Points that coincide with the previous one, as when the object has not moved since
            // its last point, would give a segment without direction, so they are dropped.
            if (glm::distance(it->position, pts.back()) < 1e-5f) continue;
            pts.push_back(it->position);
            // Age as a share of the trail's life, 0 at the head and 1 at the end: with a time of 2
            // seconds, a point 0.5 seconds old gets 0.25. WidthAt and ColorAt are read at this
            // value.
            along.push_back(std::clamp(static_cast<float>(now - it->time) / life, 0.f, 1.f));
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const glm::vec3 a = pts[i], b = pts[i + 1];
            const glm::vec3 dir = SafeNormalize(b - a, {0.f, 0.f, 1.f});
            const glm::vec3 side = SafeNormalize(glm::cross(dir, camPos - a), {1.f, 0.f, 0.f});
            const glm::vec3 sa = side * (0.5f * t->WidthAt(along[i]));
            const glm::vec3 sb = side * (0.5f * t->WidthAt(along[i + 1]));
            AddQuad(a - sa, a + sa, b + sb, b - sb, Vec4(t->ColorAt(along[i])),
                    Vec4(t->ColorAt(along[i + 1])));
            ++stats_.trailSegments;
        }
    }
}

// Draws the quads in the order they were queued and empties the list; clear() keeps the vector's
// memory for the next view. Without the clear, the next view would draw these quads again.
void GlRenderer::FlushColorVertices(const glm::mat4& viewProj) {
    if (colorVertices_.empty()) return;
    glUseProgram(colorProgram_);
    glUniformMatrix4fv(uColorViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(colorVertices_.size() * sizeof(ColorVertex)),
                 colorVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(colorVertices_.size()));
    glBindVertexArray(0);
    colorVertices_.clear();
}

// Zeroing the names makes a second call harmless, and a framebuffer of 0 is what tells TargetFor
// to build anew and DrawCameraTargets to skip. Owner and size are left as they were.
void GlRenderer::Release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.framebuffer = t.color = t.depth = 0;
}

GlRenderer::Target& GlRenderer::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
    Target& t = targets_[texture.get()];
    // The same address may belong to a newer texture once the old one is gone.
    if (t.owner.lock() != texture) {
        Release(t);
        t = Target{};
        t.owner = texture;
    }
    // A matching size reuses the picture; a change from 300 x 200 to 301 x 200 remakes texture,
    // depth buffer and framebuffer, so the texture name may differ from one frame to the next.
    if (t.framebuffer && t.width == texture->width && t.height == texture->height) return t;
    Release(t);
    t.width = texture->width;
    t.height = texture->height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level only; without a
    // plain filter it would count as incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("GlRenderer: the offscreen picture of " + std::to_string(t.width) + " x " +
                   std::to_string(t.height) + " pixels cannot be drawn into");
        // The caller sees failure as a framebuffer of 0. The entry stays in the map, so the next
        // call tries again, and logs again if it still fails.
        Release(t);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Works in three steps: find the textures shown this frame and set their size, draw the cameras
// that feed them, then free the pictures of textures that are gone. The wanted flags are cleared
// first, since one left from the last frame would keep a hidden picture being drawn.
void GlRenderer::DrawCameraTargets() {
    // What the shown widgets ask for: a picture of their rectangle's size.
    for (auto& [key, t] : targets_)
        if (auto owner = t.owner.lock()) owner->wanted = false;
    std::vector<std::shared_ptr<RenderTexture>> asked;
    // Only what the canvases draw: a scan of every object of the world each frame would cost a
    // run with thousands of pooled objects.
    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        auto* raw = dynamic_cast<RawImage*>(g);
        if (!raw || !raw->isActiveAndEnabled() || !raw->texture) continue;
        const RectTransform* rect = raw->rectTransform();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        RenderTexture& texture = *raw->texture;
        // Rounded to whole pixels, so 299.6 becomes 300, and a rectangle that rounds to 0 either
        // way asks for nothing. When several images share a texture, the last in draw order sets
        // its size.
        texture.width = std::clamp(static_cast<int>(std::lround(r.width)), 0, 8192);
        texture.height = std::clamp(static_cast<int>(std::lround(r.height)), 0, 8192);
        texture.wanted = texture.width > 0 && texture.height > 0;
        if (texture.wanted) asked.push_back(raw->texture);
    }
    if (asked.empty() && targets_.empty()) return;
    // With nothing asked for, the search for cameras is skipped, but the loop still falls through
    // to the clean-up below.
    for (Camera* cam : asked.empty() ? std::vector<Camera*>() : FindObjectsOfType<Camera>()) {
        if (!cam->isActiveAndEnabled() || !cam->targetTexture || !cam->targetTexture->wanted)
            continue;
        // The flags are cleared only for textures that already have a target, so one that never
        // got a picture can still be marked from an earlier frame; the list of this frame settles
        // it.
        if (std::find(asked.begin(), asked.end(), cam->targetTexture) == asked.end()) continue;
        Target& t = TargetFor(cam->targetTexture);
        if (!t.framebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        DrawView(*cam, 0, 0, t.width, t.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Set after every draw because TargetFor may have replaced the texture with one of another
        // name.
        cam->targetTexture->nativeTexture = t.color;
        ++cam->targetTexture->drawCount;
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::DrawScene(int x, int y, int viewportWidth, int viewportHeight) {
    // The counter rises before the test, so the first sweep comes with the 120th call; a dead
    // mesh's buffers can therefore linger for up to 120 frames.
    if (++frames_ % 120 == 0) PruneMeshes();
    Camera* cam = Camera::main();
    if (!cam) {
        stats_ = {};
        const RenderSettings& s = RenderRegistry::Current().settings;
        glViewport(x, y, viewportWidth, viewportHeight);
        glClearColor(s.backgroundColor.r, s.backgroundColor.g, s.backgroundColor.b, 1.f);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, viewportWidth, viewportHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    DrawView(*cam, x, y, viewportWidth, viewportHeight);
}

// Sets the GL state it depends on itself, apart from the framebuffer, which the caller binds. The
// counts restart here, so offscreen views drawn before the main one do not add to its figures.
void GlRenderer::DrawView(const Camera& cam, int x, int y, int viewportWidth,
                          int viewportHeight) {
    stats_ = {};
    const RenderSettings& s = RenderRegistry::Current().settings;
    glViewport(x, y, viewportWidth, viewportHeight);
    glClearColor(s.backgroundColor.r, s.backgroundColor.g, s.backgroundColor.b, 1.f);
    glClearDepth(1.0);
    // glClear obeys the depth mask: with writes off, the old depth values would survive and hide
    // the new picture.
    glDepthMask(GL_TRUE);
    // A clear ignores the viewport: the scissor keeps it inside.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, viewportWidth, viewportHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // A viewport of 540 x 960 gives 0.5625; a height of 0 would divide by zero, so the aspect
    // falls back to 1.
    const float aspect =
        viewportHeight > 0 ? static_cast<float>(viewportWidth) / viewportHeight : 1.f;
    const glm::mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
    const Transform& ct = cam.transform();

    if (s.starfield) {
        const glm::mat4 inverse = glm::inverse(viewProj);
        // The sky lies exactly at depth 1.0, the value just cleared to, and would fail a GL_LESS
        // test. It leaves the depth buffer untouched, so every mesh in view is drawn over it.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(skyProgram_);
        glUniformMatrix4fv(uSkyInvViewProj_, 1, GL_FALSE, &inverse[0][0]);
        glUniform3f(uSkyBase_, s.backgroundColor.r, s.backgroundColor.g, s.backgroundColor.b);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    // Faces are drawn from both sides: the camera's mirrored view flips the winding, and the
    // flat meshes (wings, fins) are seen from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    DrawMeshes(viewProj, false);

    glEnable(GL_BLEND);
    // The picture's own alpha stays 1, so an offscreen picture shows opaque in the UI.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DrawMeshes(viewProj, true);
    // Trails and particles are still tested against the meshes' depth and vanish behind them, but
    // write none themselves, so overlapping quads blend instead of cutting holes in one another.
    glDepthMask(GL_FALSE);
    CollectTrails(ct.position());
    CollectParticles(ct.position(), ct.right(), ct.up());
    FlushColorVertices(viewProj);
    // Depth writes have to be on again for the next clear: the branch of DrawScene without a
    // camera clears depth without setting the mask itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace engine::sdl
