/*
 * Builds a ship mesh from a handful of proportions, which can be drawn from a seed. Generate first
 * clamps them, then adds hull, cockpit, wings, fin and engines to one mesh, with the nose towards
 * +z and the stern towards -z. Most parts are placed as fractions of the length, measured from the
 * tail or the shoulder. Faces are oriented by a reference point behind them, so corner order does
 * not decide which way they look.
 */
#include "engine/render/ProceduralShipMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "engine/util/Random.h"

namespace engine {

namespace {

// Replaces NaN and infinity before clamping, because std::clamp would let a NaN through.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// A convex block given by its eight corners (bottom four, then top four, in the same order),
// each face oriented away from the block's centre.
void Block(Mesh& m, const glm::vec3 (&c)[8], int material) {
    glm::vec3 centre(0.f);
    for (const auto& p : c) centre += p / 8.f;
    // The table expects each group of four to go round its face, with corner i + 4 opposite corner
    // i; otherwise the side faces would cross over.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        m.AddTriangleOutward(c[f[0]], c[f[1]], c[f[2]], centre, material);
        m.AddTriangleOutward(c[f[0]], c[f[2]], c[f[3]], centre, material);
    }
}

}  // namespace

// The same seed gives the same ship only while the draws below keep their order and number. The
// shared generator's state is saved and put back, so making a ship does not disturb other random
// sequences.
ProceduralShipMesh::Params ProceduralShipMesh::Params::FromSeed(uint32_t seed) {
    const Random::State saved = Random::GetState();
    Random::InitState(seed);
    Params p;
    p.length = Random::Range(1.6f, 2.4f);
    p.width = Random::Range(0.45f, 0.8f);
    p.height = Random::Range(0.25f, 0.45f);
    p.hullSides = Random::Range(4, 9);
    p.noseLength = Random::Range(0.25f, 0.5f);
    p.wingSpan = Random::Range(1.2f, 2.4f);
    p.wingSweep = Random::Range(0.05f, 0.35f);
    p.wingThickness = Random::Range(0.04f, 0.09f);
    // A draw below 0.25 leaves the ship without a fin and skips the second draw, which shifts the
    // numbers the engine values receive.
    p.finHeight = Random::value() < 0.25f ? 0.f : Random::Range(0.2f, 0.45f);
    p.engineCount = Random::Range(1, 4);
    p.engineRadius = Random::Range(0.08f, 0.15f);
    Random::SetState(saved);
    return p;
}

// Length is settled first because it caps width, height, wing span and fin height; height then
// caps the wing thickness, and width the engine radius. With length 2, the wing span can be at
// most 8. The lower limits keep each clamp's range valid even for the smallest ship.
ProceduralShipMesh::Params ProceduralShipMesh::Params::Clamped() const {
    const Params d;
    Params p = *this;
    p.length = std::max(Finite(length, d.length), 0.1f);
    p.width = std::clamp(Finite(width, d.width), 0.02f, p.length);
    p.height = std::clamp(Finite(height, d.height), 0.02f, p.length);
    p.hullSides = std::clamp(hullSides, 3, 12);
    p.noseLength = std::clamp(Finite(noseLength, d.noseLength), 0.1f, 0.7f);
    p.wingSpan = std::clamp(Finite(wingSpan, d.wingSpan), 0.f, p.length * 4.f);
    p.wingSweep = std::clamp(Finite(wingSweep, d.wingSweep), 0.f, 0.5f);
    p.wingThickness = std::clamp(Finite(wingThickness, d.wingThickness), 0.005f, p.height);
    p.finHeight = std::clamp(Finite(finHeight, d.finHeight), 0.f, p.length);
    p.engineCount = std::clamp(engineCount, 1, 3);
    p.engineRadius = std::clamp(Finite(engineRadius, d.engineRadius), 0.01f, p.width);
    return p;
}

Mesh ProceduralShipMesh::Generate(const Params& raw) {
    const Params p = raw.Clamped();
    Mesh m;
    const float L = p.length, hw = p.width * 0.5f, hh = p.height * 0.5f;
    const float tailZ = -0.5f * L, noseZ = 0.5f * L;
    // With length 2 and noseLength 0.25 the tail is at -1, the nose tip at 1 and the shoulder at
    // 0.5, which puts the widest station at -0.55.
    const float shoulderZ = noseZ - p.noseLength * L;

    // Hull: rings of a flattened polygon at the tail, the widest point and the shoulder, closed
    // by a flat stern and a pointed nose.
    struct Station {
        float z, scale;
    };
    const Station stations[] = {
        {tailZ, 0.7f}, {tailZ + 0.3f * (shoulderZ - tailZ), 1.f}, {shoulderZ, 0.75f}};
    auto ring = [&](const Station& s) {
        std::vector<glm::vec3> pts;
        for (int i = 0; i < p.hullSides; ++i) {
            // Start half a facet off the top so the hull has a flat belly and a ridge-free back.
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) /
                            static_cast<float>(p.hullSides);
            pts.push_back({std::sin(a) * hw * s.scale, std::cos(a) * hh * s.scale, s.z});
        }
        return pts;
    };
    std::vector<std::vector<glm::vec3>> rings;
    for (const auto& s : stations) rings.push_back(ring(s));
    const int n = p.hullSides;
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        // A point on the axis midway between the two rings lies behind all of the band's facets.
        const glm::vec3 inside(0.f, 0.f, 0.5f * (rings[k][0].z + rings[k + 1][0].z));
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last corner back to the first, closing the ring.
            const int j = (i + 1) % n;
            m.AddTriangleOutward(rings[k][i], rings[k][j], rings[k + 1][j], inside, kHullMaterial);
            m.AddTriangleOutward(rings[k][i], rings[k + 1][j], rings[k + 1][i], inside,
                                 kHullMaterial);
        }
    }
    const glm::vec3 nose(0.f, -0.1f * hh, noseZ);
    const glm::vec3 sternCentre(0.f, 0.f, tailZ);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        m.AddTriangleOutward(rings.back()[i], rings.back()[j], nose,
                             {0.f, 0.f, 0.5f * (shoulderZ + noseZ) - 0.2f * L}, kHullMaterial);
        // The reference point lies one unit ahead of the stern, so the flat closing fan faces
        // backwards.
        m.AddTriangleOutward(rings.front()[i], rings.front()[j], sternCentre,
                             sternCentre + glm::vec3(0.f, 0.f, 1.f), kHullMaterial);
    }

    // Cockpit: a low faceted canopy on the back, just behind the shoulder.
    {
        const float cz = shoulderZ - 0.05f * L, cl = 0.22f * L, cw = hw * 0.5f;
        const float top = hh * 0.95f, peak = top + hh * 0.6f;
        // The base is a diamond reaching further forward than back: for length 2, 0.264 ahead of
        // cz and 0.176 behind it. Only the four sloping sides are made, with no floor.
        const glm::vec3 base[4] = {{0.f, top, cz + cl * 0.6f},
                                   {cw, top * 0.9f, cz},
                                   {0.f, top, cz - cl * 0.4f},
                                   {-cw, top * 0.9f, cz}};
        const glm::vec3 apex(0.f, peak, cz);
        const glm::vec3 inside(0.f, top + 0.01f, cz);
        for (int i = 0; i < 4; ++i)
            m.AddTriangleOutward(base[i], base[(i + 1) % 4], apex, inside, kCockpitMaterial);
    }

    // Wings: thin swept slabs from the hull's flanks to the tips.
    if (p.wingSpan * 0.5f > hw) {
        // Wings whose half span does not reach past the hull's half width are left out.
        const float rootFront = tailZ + 0.55f * (shoulderZ - tailZ);
        const float rootBack = tailZ + 0.08f * L;
        const float sweep = p.wingSweep * L;
        const float tipChord = 0.4f * (rootFront - rootBack);
        // Swept back, but never past the stern.
        const float tipFront = std::max(rootFront - sweep, tailZ + tipChord);
        // With length 2, noseLength 0.25 and sweep 0.35, the root runs from -0.84 to -0.175 and
        // the tip chord is 0.266. The full sweep would put the tip's front at -0.875, so it is
        // held at -0.734 and its back edge ends at the stern, -1.
        const float tipBack = tipFront - tipChord;
        const float t = p.wingThickness * 0.5f, y = -0.2f * hh;
        for (float side : {-1.f, 1.f}) {
            // Mirroring x reverses the corner order, but Block orients faces from the centre, so
            // one corner table serves both sides. The slab thins to half its thickness at the tip.
            const float rx = side * hw * 0.8f, tx = side * p.wingSpan * 0.5f;
            const glm::vec3 c[8] = {{rx, y - t, rootBack},        {rx, y - t, rootFront},
                                    {tx, y - t * 0.5f, tipFront}, {tx, y - t * 0.5f, tipBack},
                                    {rx, y + t, rootBack},        {rx, y + t, rootFront},
                                    {tx, y + t * 0.5f, tipFront}, {tx, y + t * 0.5f, tipBack}};
            Block(m, c, kWingMaterial);
        }
    }

    // Tail fin: a thin swept plate standing on the back of the hull.
    if (p.finHeight > 0.f) {
        // The floor on this half thickness takes effect once wingThickness falls below 0.025.
        const float t = std::max(p.wingThickness * 0.4f, 0.01f);
        const float baseBack = tailZ + 0.02f * L, baseFront = tailZ + 0.3f * L;
        const float y0 = hh * 0.6f, y1 = y0 + p.finHeight;
        // The top edge is shorter and set further back: for length 2 the base spans -0.96 to -0.4
        // and the top -1.06 to -0.86, slightly past the stern.
        const float topBack = baseBack - 0.05f * L, topFront = topBack + 0.1f * L;
        const glm::vec3 c[8] = {{-t, y0, baseBack}, {-t, y0, baseFront}, {-t, y1, topFront},
                                {-t, y1, topBack},  {t, y0, baseBack},   {t, y0, baseFront},
                                {t, y1, topFront},  {t, y1, topBack}};
        Block(m, c, kWingMaterial);
    }

    // Engines: short nacelles at the stern with a glowing exhaust disc behind each.
    {
        const float r = p.engineRadius, len = 0.3f * L;
        const float spacing = std::min(hw * 0.9f, 2.5f * r);
        for (int e = 0; e < p.engineCount; ++e) {
            // Engines spread evenly from -spacing to +spacing: two sit at the ends, and a third
            // takes the middle. A single engine is handled apart because the formula would divide
            // by zero.
            const float x = p.engineCount == 1
                                ? 0.f
                                : spacing * (2.f * static_cast<float>(e) /
                                                 static_cast<float>(p.engineCount - 1) -
                                             1.f);
            const glm::vec3 centre(x, -0.1f * hh, tailZ + 0.4f * len);
            Mesh nacelle = PrimitiveMesh::MakeCylinder(r, len, 8);
            // The cylinder stands along y; lay it along z at the engine's place.
            Mesh laid;
            const auto& v = nacelle.vertices();
            // Swapping y and z is a mirroring, which reverses the winding, so the triangles are
            // oriented again instead of being copied in order.
            auto place = [&](glm::vec3 q) { return centre + glm::vec3(q.x, q.z, q.y); };
            // Each triangle's reference point is its first corner moved half a radius against the
            // old normal, which lies behind the face on the side and on both caps.
            for (size_t i = 0; i + 2 < v.size(); i += 3)
                laid.AddTriangleOutward(place(v[i].position), place(v[i + 1].position),
                                        place(v[i + 2].position),
                                        place(v[i].position - v[i].normal * 0.5f * r), 0);
            // The laid triangles use slot 0, so the offset alone puts them in the wing material.
            m.Append(laid, kWingMaterial);
            // The 0.01 gap keeps the disc from sharing a plane with the nacelle's end cap, where
            // the two would flicker. For length 2 the cap is at -1.06 and the disc at -1.07.
            const float z = centre.z - 0.5f * len - 0.01f;
            const glm::vec3 hub(x, centre.y, z);
            for (int i = 0; i < 8; ++i) {
                const float a0 = glm::two_pi<float>() * static_cast<float>(i) / 8.f;
                const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / 8.f;
                m.AddTriangleOutward(hub,
                                     hub + glm::vec3(std::cos(a0), std::sin(a0), 0.f) * r * 0.8f,
                                     hub + glm::vec3(std::cos(a1), std::sin(a1), 0.f) * r * 0.8f,
                                     hub + glm::vec3(0.f, 0.f, 1.f), kExhaustMaterial);
            }
        }
    }
    return m;
}

// Each call builds a new mesh, so sharing one between objects means keeping the returned pointer.
MeshPtr ProceduralShipMesh::Make(const Params& params) {
    return std::make_shared<const Mesh>(Generate(params));
}

}  // namespace engine
