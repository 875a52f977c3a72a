/*
 * Checks generated meshes by measuring their geometry instead of comparing them with stored data.
 * Two helpers walk the triangles to verify normals, and the primitive and ship tests combine them
 * with bounds, area and material counts. Vertices are read as a flat list, three in a row per
 * triangle, which the loops and fixed indices here depend on. The last test follows a renderer as
 * it resolves its mesh and colours from its current fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ProceduralShipMesh.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

// The largest distance from the mesh's bounds centre by which a face normal points inwards
// (negative: every face looks away from the centre, as a closed convex shape's must).
float WorstOutwardness(const Mesh& m) {
    const glm::vec3 centre = 0.5f * (m.boundsMin() + m.boundsMax());
    // 1 is the largest possible dot product of two unit vectors, so any face can lower it. A mesh
    // without triangles returns 1, so callers have to rule that out themselves.
    float worst = 1.f;
    const auto& v = m.vertices();
    // Written as i + 2 < size because size - 2 would wrap around to a huge unsigned value for an
    // empty mesh.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec3 mid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.f;
        // The first vertex's normal stands for the whole face, which is valid only for flat
        // shading; NormalsAreUnitAndFlat checks that.
        worst = std::min(worst, glm::dot(v[i].normal, glm::normalize(mid - centre)));
    }
    return worst;
}

bool NormalsAreUnitAndFlat(const Mesh& m) {
    const auto& v = m.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (std::abs(glm::length(v[i].normal) - 1.f) > 1e-4f) return false;
        // Compared exactly: the three corners must hold the identical normal, with no rounding
        // difference allowed.
        if (v[i].normal != v[i + 1].normal || v[i].normal != v[i + 2].normal) return false;
        // The normal is perpendicular to the face.
        const glm::vec3 e1 = v[i + 1].position - v[i].position;
        // Two edges from the same corner span the face, so being perpendicular to both means being
        // perpendicular to the whole triangle.
        const glm::vec3 e2 = v[i + 2].position - v[i].position;
        if (std::abs(glm::dot(e1, v[i].normal)) > 1e-4f) return false;
        if (std::abs(glm::dot(e2, v[i].normal)) > 1e-4f) return false;
    }
    return true;
}

// The maker is kept as a function pointer so the test can call it twice and compare the two
// pointers.
struct PrimitiveCase {
    const char* name;
    MeshPtr (*make)();
    glm::vec3 extent;  // expected bounds size
    float area;        // expected surface area of the true shape
    // A fraction of the area, not an absolute amount: 0.08 for the sphere allows about 0.25 around
    // 3.14.
    float areaTolerance;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, HasTheDocumentedSizeOutwardFlatFacesAndAboutTheTrueArea) {
    const PrimitiveCase& c = GetParam();
    const MeshPtr mesh = c.make();
    ASSERT_TRUE(mesh);
    // Has to come before the normal checks, which an empty mesh would pass.
    ASSERT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 size = mesh->boundsMax() - mesh->boundsMin();
    EXPECT_NEAR(size.x, c.extent.x, 1e-3f);
    EXPECT_NEAR(size.y, c.extent.y, 1e-3f);
    EXPECT_NEAR(size.z, c.extent.z, 0.02f);  // facets meet the z extent at most up to cos
    const glm::vec3 centre = 0.5f * (mesh->boundsMin() + mesh->boundsMax());
    EXPECT_NEAR(glm::length(centre), 0.f, 0.02f);
    EXPECT_TRUE(NormalsAreUnitAndFlat(*mesh));
    EXPECT_GT(WorstOutwardness(*mesh), 0.f);
    EXPECT_NEAR(mesh->SurfaceArea(), c.area, c.area * c.areaTolerance);
    EXPECT_EQ(mesh->materialCount(), 1);
    // Shared: made once.
    EXPECT_EQ(c.make().get(), mesh.get());
}

const float kPi = 3.14159265f;

// Areas follow from radius 0.5: the sphere has 4 * pi * 0.25 = pi, the capsule's tube adds pi * 1
// * 1, and the cylinder has a side of pi * 1 * 2 plus two discs of pi / 4. Curved shapes are built
// from flat facets and need a few percent of tolerance; the box does not.
INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveShape,
    ::testing::Values(
        PrimitiveCase{"Box", &PrimitiveMesh::Box, {1.f, 1.f, 1.f}, 6.f, 1e-5f},
        PrimitiveCase{"Sphere", &PrimitiveMesh::Sphere, {1.f, 1.f, 1.f}, kPi, 0.08f},
        // A capsule 2 high and 1 wide: a sphere of radius 0.5 plus a tube 1 high.
        PrimitiveCase{"Capsule", &PrimitiveMesh::Capsule, {1.f, 2.f, 1.f}, kPi + kPi, 0.08f},
        // A cylinder 2 high and 1 wide: the side plus two discs.
        PrimitiveCase{
            "Cylinder", &PrimitiveMesh::Cylinder, {1.f, 2.f, 1.f}, 2.f * kPi + 0.5f * kPi, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, DegenerateTrianglesAreSkippedAndMaterialsCounted) {
    Mesh m;
    m.AddTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});  // collinear: no area
    EXPECT_EQ(m.triangleCount(), 0u);
    m.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
    EXPECT_EQ(m.triangleCount(), 1u);
    // The count is the highest index used plus one, so a single triangle with material 2 gives 3.
    EXPECT_EQ(m.materialCount(), 3);
    // Index 0 belongs to the second triangle added, since the skipped one left no vertices behind.
    EXPECT_EQ(m.vertices()[0].normal, glm::vec3(0, 0, 1));
    // Oriented away from a point on the +z side, the same triangle faces -z.
    m.AddTriangleOutward({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 1.f});
    // Index 3 is the first corner of the next triangle.
    EXPECT_EQ(m.vertices()[3].normal, glm::vec3(0, 0, -1));
}

TEST(ProceduralShipMeshTest, TheSameSeedGivesTheSameShipAndLeavesTheSharedSequenceAlone) {
    Random::InitState(42);
    const uint32_t expectedNext = [] {
        Random::InitState(42);
        return Random::NextUInt();
    }();
    // The lambda above has already drawn a number, so the sequence must be restarted. If Generate
    // or FromSeed drew from it, the next value would no longer be the first one after seed 42.
    Random::InitState(42);
    const Mesh a = ProceduralShipMesh::Generate(ProceduralShipMesh::Params::FromSeed(9));
    const Mesh b = ProceduralShipMesh::Generate(ProceduralShipMesh::Params::FromSeed(9));
    EXPECT_EQ(Random::NextUInt(), expectedNext);
    // Must stop the test on a mismatch, because the loop indexes both meshes by the size of the
    // first.
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    for (size_t i = 0; i < a.vertices().size(); ++i)
        ASSERT_EQ(a.vertices()[i].position, b.vertices()[i].position) << "vertex " << i;
}

TEST(ProceduralShipMeshTest, DifferentSeedsGiveDifferentShips) {
    std::vector<float> areas;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const Mesh m = ProceduralShipMesh::Generate(ProceduralShipMesh::Params::FromSeed(seed));
        areas.push_back(m.SurfaceArea());
    }
    // std::unique only finds equal neighbours, so the areas must be sorted first. It returns the
    // end iterator just when no two of the eight are exactly equal.
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(std::unique(areas.begin(), areas.end()), areas.end());
}

struct ShipCase {
    const char* what;
    ProceduralShipMesh::Params params;
};

void PrintTo(const ShipCase& c, std::ostream* os) {
    *os << c.what;
}

// Starts from the default parameters and lets the callback change a few, so each table row names
// only what differs.
ProceduralShipMesh::Params With(void (*edit)(ProceduralShipMesh::Params&)) {
    ProceduralShipMesh::Params p;
    edit(p);
    return p;
}

class ShipShape : public ::testing::TestWithParam<ShipCase> {};

TEST_P(ShipShape, PointsForwardWithinItsSizeAndUsesEveryMaterial) {
    const auto& p = GetParam().params;
    const Mesh m = ProceduralShipMesh::Generate(p);
    // Expectations are taken from the clamped values, since the row may hold values out of range
    // that the mesh does not follow.
    const auto q = p.Clamped();
    ASSERT_GT(m.triangleCount(), 20u);
    EXPECT_TRUE(NormalsAreUnitAndFlat(m));
    EXPECT_EQ(m.materialCount(), ProceduralShipMesh::kMaterialCount);
    // The nose is the frontmost point, at half the length ahead of the centre.
    EXPECT_NEAR(m.boundsMax().z, 0.5f * q.length, 1e-4f);
    // The tail may stick out behind the hull by up to 5% of the length: for length 10, down to z =
    // -5.5.
    EXPECT_GE(m.boundsMin().z, -0.5f * q.length - 0.05f * q.length);
    // Wider than the hull by the wings when it has them; never wider than the span or hull.
    const float halfWidth = 0.5f * std::max(q.width, q.wingSpan);
    EXPECT_LE(m.boundsMax().x, halfWidth + 1e-4f);
    EXPECT_NEAR(m.boundsMax().x, -m.boundsMin().x, 1e-4f);  // left-right symmetric
    for (const auto& v : m.vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                    std::isfinite(v.position.z));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShipShape,
                         ::testing::Values(ShipCase{"Defaults", {}},
                                           ShipCase{"Seed3",
                                                    ProceduralShipMesh::Params::FromSeed(3)},
                                           ShipCase{"OneEngineNoFin", With([](auto& p) {
                                                        p.engineCount = 1;
                                                        p.finHeight = 0.f;
                                                    })},
                                           ShipCase{"ThreeEnginesTriangleHull", With([](auto& p) {
                                                        p.engineCount = 3;
                                                        p.hullSides = 3;
                                                    })},
                                           ShipCase{"OutOfRangeValuesAreClamped", With([](auto& p) {
                                                        p.hullSides = 40;
                                                        p.engineCount = 9;
                                                        p.noseLength = 5.f;
                                                        // NaN fails every ordered comparison, so simple
                                                        // range checks can let it through; it would then
                                                        // show up in the length and finiteness checks.
                                                        p.length = std::nanf("");
                                                    })}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MeshRendererTest, ResolvesPrimitivesNamedMeshesAndMaterialColours) {
    engine::testing::Harness h;
    MeshRenderer* r = nullptr;
    h.BuildScene([&] { r = &GameObject::Create("Thing", nullptr).AddComponent<MeshRenderer>(); });
    r->primitive = MeshRenderer::Primitive::Sphere;
    EXPECT_EQ(r->ResolveMesh(), PrimitiveMesh::Sphere());

    r->primitive = MeshRenderer::Primitive::Named;
    r->meshName = "ship:test";
    EXPECT_EQ(r->ResolveMesh(), nullptr);  // not in the library yet: nothing drawn
    const MeshPtr ship = ProceduralShipMesh::Make({});
    MeshLibrary::Current().Add("ship:test", ship);
    // The name is looked up at the time of the call, so a mesh added later is found without
    // touching the renderer again.
    EXPECT_EQ(r->ResolveMesh(), ship);

    r->materials = {Color::red, Color::blue};
    EXPECT_EQ(r->MaterialColor(0), Color::red);
    EXPECT_EQ(r->MaterialColor(3), Color::blue);  // beyond the list: the last colour
    r->materials.clear();
    // With no colours there is no last one to fall back on, and white is used.
    EXPECT_EQ(r->MaterialColor(0), Color::white);
}

}  // namespace
