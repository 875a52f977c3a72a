#pragma once
// Low-poly spaceships made from a handful of numbers: a faceted hull tapering to a nose, swept
// wings, a tail fin, a cockpit canopy and one to three engines. The ship points along +z with +y
// up and is centred on the origin, about `length` long.
//
// Material slots (the MeshRenderer's colours, in this order):
//   0 hull, 1 wings, fin and engine housings, 2 cockpit canopy, 3 engine exhausts.
//
//   auto params = engine::ProceduralShipMesh::Params::FromSeed(ship.meshSeed);
//   renderer.SetMesh(engine::ProceduralShipMesh::Make(params));

#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

class ProceduralShipMesh {
public:
    ProceduralShipMesh() = delete;

    static constexpr int kHullMaterial = 0;
    static constexpr int kWingMaterial = 1;
    static constexpr int kCockpitMaterial = 2;
    static constexpr int kExhaustMaterial = 3;
    static constexpr int kMaterialCount = 4;

    struct Params {
        float length = 2.f;
        /// Hull width and height at its widest.
        float width = 0.6f;
        float height = 0.35f;
        /// Facets around the hull (3 .. 12).
        int hullSides = 6;
        /// Share of the length taken by the nose cone (0.1 .. 0.7).
        float noseLength = 0.35f;
        /// Wingtip to wingtip; no wings when not wider than the hull.
        float wingSpan = 1.8f;
        /// How far back the wingtips sit, as a share of the length.
        float wingSweep = 0.2f;
        float wingThickness = 0.06f;
        /// 0: no tail fin.
        float finHeight = 0.3f;
        /// 1 .. 3.
        int engineCount = 2;
        float engineRadius = 0.12f;

        /// Parameters picked from `seed`: the same seed always gives the same ship. The draws
        /// come from the shared generator, whose state is put back afterwards, so making a ship
        /// does not disturb the game's sequence.
        static Params FromSeed(uint32_t seed);
        /// The values brought into their documented ranges (non-finite values take the
        /// defaults).
        Params Clamped() const;
    };

    static Mesh Generate(const Params& params);
    static MeshPtr Make(const Params& params);
};

}  // namespace engine
