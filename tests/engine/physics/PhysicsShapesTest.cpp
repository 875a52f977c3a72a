// Enter events for each pair of shapes. Most cases place the shapes so that their world boxes
// overlap, so only the exact shape test decides.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Global because the counters are components created inside Build, out of the test body's reach.
// It outlives a single case, so the test sets it to zero before each run.
int g_enters = 0;

// Build puts one on each object of the pair, so a single overlap that is reported to both sides
// counts as 2.
struct EnterCounter : Behaviour {
    void OnTriggerEnter(Collider&) override { ++g_enters; }
};

enum class Shape { Sphere, Box, Capsule };

// Plain description of one collider, so that the case table can be written as data and turned into
// objects later by Build. Fields that do not belong to the chosen shape are ignored there.
struct ShapeDesc {
    // The helpers below fill shape, position and euler by place, so these three must stay first
    // and in this order.
    Shape shape;
    glm::vec3 position{0.f};
    glm::vec3 euler{0.f};
    /// Sphere and capsule radius; box size is `size`.
    float radius = 0.5f;
    glm::vec3 size{1.f};
    // Full height with both caps included: height 3 with radius 0.5 leaves a core 2 long.
    float height = 2.f;
    CapsuleCollider::Axis direction = CapsuleCollider::Axis::Y;
    glm::vec3 scale{1.f};
    /// When not 1, the collider sits on a child placed at `position` in a parent of this scale.
    glm::vec3 parentScale{1.f};
};

ShapeDesc Sphere(glm::vec3 p, float r) {
    ShapeDesc s{Shape::Sphere, p};
    s.radius = r;
    return s;
}
ShapeDesc Box(glm::vec3 p, glm::vec3 size, glm::vec3 euler = glm::vec3(0.f)) {
    ShapeDesc s{Shape::Box, p, euler};
    s.size = size;
    return s;
}
ShapeDesc Capsule(glm::vec3 p, float r, float h, CapsuleCollider::Axis d,
                  glm::vec3 euler = glm::vec3(0.f)) {
    ShapeDesc s{Shape::Capsule, p, euler};
    s.radius = r;
    s.height = h;
    s.direction = d;
    return s;
}
// Works on its own copy and returns it, so it can wrap another helper's result inside the table.
ShapeDesc Scaled(ShapeDesc s, glm::vec3 scale) {
    s.scale = scale;
    return s;
}
ShapeDesc UnderScaledParent(ShapeDesc s, glm::vec3 parentScale) {
    s.parentScale = parentScale;
    return s;
}

// Turns a description into a live object with an EnterCounter and the matching collider. The
// returned reference is to the collider, through which the caller reaches the object to add a
// body.
Collider& Build(const ShapeDesc& desc, const char* name) {
    Transform* parent = nullptr;
    glm::vec3 local = desc.position;
    if (desc.parentScale != glm::vec3(1.f)) {
        auto& p = GameObject::Create(std::string(name) + "Parent");
        p.transform().SetLocalScale(desc.parentScale);
        parent = &p.transform();
        // Dividing by the parent's scale cancels it for the position, so the object's world
        // position is still desc.position; only its size is stretched. A box at x = 2 under scale
        // 2 gets local x = 1 and ends at world x = 2, now 2 wide with its near face at x = 1. No
        // component of the parent scale may be zero.
        local = desc.position / desc.parentScale;
    }
    auto& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(local);
    go.transform().SetLocalEulerAngles(desc.euler);
    go.transform().SetLocalScale(desc.scale);
    go.AddComponent<EnterCounter>();
    switch (desc.shape) {
        case Shape::Sphere: {
            auto& c = go.AddComponent<SphereCollider>();
            c.radius = desc.radius;
            return c;
        }
        case Shape::Box: {
            auto& c = go.AddComponent<BoxCollider>();
            c.size = desc.size;
            return c;
        }
        case Shape::Capsule: {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.radius = desc.radius;
            c.height = desc.height;
            c.direction = desc.direction;
            return c;
        }
    }
    // Reached only if shape holds none of the listed values; there is no collider to return a
    // reference to then.
    std::abort();
}

// One row of the table: two shapes and whether they should touch. Both flags are independent,
// because world boxes may meet while the shapes do not.
struct ShapeCase {
    const char* name;
    ShapeDesc body;   // carries the Rigidbody, a trigger
    ShapeDesc other;  // no body
    bool overlap;
    /// False for the few cases whose world boxes are already apart.
    bool boundsMeet = true;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

using Axis = CapsuleCollider::Axis;
const glm::vec3 kOrigin(0.f);

// Distances are chosen close to the limit on both sides. SphereSphereApart: centres 2.12 apart
// with radii adding to 2, yet only 1.5 apart per axis, so the boxes meet.
// SphereScaleUsesLargestAxis: scale 2 on z alone makes the radius 2 in every direction, and 1 + 2
// exceeds 2.5. CapsuleBoxNearCapTouching: the box corner (0.35, 1.35) is 0.495 from the core's end
// at y = 1, under the radius 0.5; in the Gap case it is 0.566. The crossed capsules' cores are
// 1.03 and 0.95 apart, with 1 needed.
const ShapeCase kShapeCases[] = {
    {"SphereSphereOverlap", Sphere(kOrigin, 1.f), Sphere({1.9f, 0, 0}, 1.f), true},
    {"SphereSphereApart", Sphere(kOrigin, 1.f), Sphere({1.5f, 1.5f, 0}, 1.f), false},
    {"SphereScaledByOwnScale", Sphere(kOrigin, 1.f), Scaled(Sphere({2.5f, 0, 0}, 1.f), {2, 2, 2}),
     true},
    {"SphereScaleUsesLargestAxis", Sphere(kOrigin, 1.f),
     Scaled(Sphere({2.5f, 0, 0}, 1.f), {1, 1, 2}), true},
    // Box of size 2 turned 45 degrees about y: its face lies 1 from the centre along the
    // diagonal, so a point at (0.9, 0, 0.9) is 0.273 from it.
    {"SphereBoxRotatedTouching", Box(kOrigin, {2, 2, 2}, {0, 45, 0}), Sphere({0.9f, 0, 0.9f}, 0.3f),
     true},
    {"SphereBoxRotatedCornerGap", Box(kOrigin, {2, 2, 2}, {0, 45, 0}),
     Sphere({0.9f, 0, 0.9f}, 0.25f), false},
    {"SphereBoxUnderScaledParent", Sphere({0.85f, 0, 0}, 0.2f),
     UnderScaledParent(Box({2, 0, 0}, {1, 1, 1}), {2, 1, 1}), true},
    {"SphereBoxUnderScaledParentApart", Sphere({0.75f, 0, 0}, 0.2f),
     UnderScaledParent(Box({2, 0, 0}, {1, 1, 1}), {2, 1, 1}), false, false},
    {"BoxBoxRotatedCornerIn", Box(kOrigin, {2, 2, 2}), Box({2.3f, 0, 0}, {2, 2, 2}, {0, 45, 0}),
     true},
    {"BoxBoxRotatedCornerOut", Box(kOrigin, {2, 2, 2}), Box({2.5f, 0, 0}, {2, 2, 2}, {0, 45, 0}),
     false, false},
    // Both turned 45 degrees: 2.12 apart along their shared face normal, 2 needed.
    {"BoxBoxBothRotatedApart", Box(kOrigin, {2, 2, 2}, {0, 45, 0}),
     Box({1.5f, 0, 1.5f}, {2, 2, 2}, {0, 45, 0}), false},
    {"BoxBoxBothRotatedOverlap", Box(kOrigin, {2, 2, 2}, {0, 45, 0}),
     Box({1.3f, 0, 1.3f}, {2, 2, 2}, {0, 45, 0}), true},
    // Only an axis across one edge of each box separates these two.
    {"BoxBoxEdgeToEdgeApart", Box(kOrigin, {2, 2, 2}), Box({2.3f, 2.1f, 0}, {2, 2, 2}, {45, 30, 0}),
     false},
    {"BoxBoxEdgeToEdgeOverlap", Box(kOrigin, {2, 2, 2}),
     Box({2.0f, 1.8f, 0}, {2, 2, 2}, {45, 30, 0}), true},
    // Capsule of radius 0.5 and height 3 along y: its core runs from y = -1 to y = 1.
    {"CapsuleSphereSide", Capsule(kOrigin, 0.5f, 3.f, Axis::Y), Sphere({0.6f, 0.5f, 0}, 0.2f),
     true},
    {"CapsuleSphereBesideCap", Capsule(kOrigin, 0.5f, 3.f, Axis::Y), Sphere({0.6f, 1.6f, 0}, 0.2f),
     false},
    {"CapsuleAlongZReachesSphere", Capsule(kOrigin, 0.5f, 3.f, Axis::Z),
     Sphere({0, 0.3f, 1.6f}, 0.2f), true},
    {"CapsuleAlongYMissesSameSphere", Capsule(kOrigin, 0.5f, 3.f, Axis::Y),
     Sphere({0, 0.3f, 1.6f}, 0.2f), false, false},
    {"CapsuleBoxNearCapTouching", Capsule(kOrigin, 0.5f, 3.f, Axis::Y),
     Box({0.85f, 1.85f, 0}, {1, 1, 1}), true},
    {"CapsuleBoxNearCapGap", Capsule(kOrigin, 0.5f, 3.f, Axis::Y), Box({0.9f, 1.9f, 0}, {1, 1, 1}),
     false},
    {"CapsuleBoxRotatedBox", Capsule(kOrigin, 0.5f, 3.f, Axis::Y),
     Box({1.2f, 0, 0}, {1, 1, 1}, {0, 0, 45}), true},
    {"CapsuleTurnedOntoBox", Capsule(kOrigin, 0.5f, 3.f, Axis::Z, {0, 90, 0}),
     Box({1.7f, 0, 0}, {1, 1, 1}), true},
    {"CapsuleCapsuleCrossedApart", Capsule(kOrigin, 0.5f, 3.f, Axis::Y),
     Capsule({0, 1.9f, 0.5f}, 0.5f, 3.f, Axis::X), false},
    {"CapsuleCapsuleCrossedOverlap", Capsule(kOrigin, 0.5f, 3.f, Axis::Y),
     Capsule({0, 1.9f, 0.3f}, 0.5f, 3.f, Axis::X), true},
};

class PhysicsShapes : public ::testing::TestWithParam<ShapeCase> {};

// Builds the pair, first confirms that the row's claim about the world boxes holds, then runs one
// fixed step and reads the counter. Without the bounds check a row could pass merely because its
// boxes were apart, and the exact test would go unexercised.
TEST_P(PhysicsShapes, EntersExactlyWhenTheShapesOverlap) {
    const ShapeCase& c = GetParam();
    g_enters = 0;
    engine::testing::Harness h;
    Collider* a = nullptr;
    Collider* b = nullptr;
    h.BuildScene([&] {
        a = &Build(c.body, "Body");
        a->isTrigger = true;
        // Only this side gets a Rigidbody and the trigger flag; the other is a bare collider.
        a->gameObject().AddComponent<Rigidbody>();
        b = &Build(c.other, "Other");
    });
    // Where the world boxes overlap, the result is the exact shape test's alone.
    ASSERT_EQ(a->bounds().Intersects(b->bounds()), c.boundsMeet) << c.name;
    h.StepFixed(1);
    // Both objects carry a counter, hence 2 for one touching pair. Equality also catches an event
    // sent twice or to one side only.
    EXPECT_EQ(g_enters, c.overlap ? 2 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsPairs, PhysicsShapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Extents are half sizes. Each of the three colliders covers a different influence on the world
// box: rotation, a scaled parent with an offset centre, and a capsule's direction.
TEST(PhysicsBounds, FollowTheTransformWithRotationAndScale) {
    engine::testing::Harness h;
    BoxCollider* box = nullptr;
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
    h.BuildScene([&] {
        auto& b = GameObject::Create("Box");
        b.transform().SetPosition({10, 0, 0});
        b.transform().SetEulerAngles({0, 45, 0});
        box = &b.AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        auto& parent = GameObject::Create("Parent");
        parent.transform().SetLocalScale({3, 3, 3});
        auto& s = GameObject::Create("Sphere", &parent.transform());
        s.transform().SetLocalPosition({1, 0, 0});
        sphere = &s.AddComponent<SphereCollider>();
        sphere->center = {0, 1, 0};
        auto& c = GameObject::Create("Capsule");
        capsule = &c.AddComponent<CapsuleCollider>();
        capsule->direction = CapsuleCollider::Axis::X;
        capsule->height = 4.f;
    });
    const Bounds bb = box->bounds();
    EXPECT_NEAR(bb.center.x, 10.f, 1e-4f);
    // Half of a side-2 square's diagonal is 1.41421. The turn is about y, so y keeps its half size
    // of 1.
    EXPECT_NEAR(bb.extents.x, 1.41421f, 1e-4f);
    EXPECT_NEAR(bb.extents.y, 1.f, 1e-4f);
    EXPECT_NEAR(bb.extents.z, 1.41421f, 1e-4f);
    const Bounds sb = sphere->bounds();
    // The parent's scale of 3 applies to the local position (1 becomes 3), to the collider's
    // centre offset (1 becomes 3) and to the radius, left at its default (0.5 becomes 1.5).
    EXPECT_NEAR(sb.center.x, 3.f, 1e-4f);
    EXPECT_NEAR(sb.center.y, 3.f, 1e-4f);
    EXPECT_NEAR(sb.extents.x, 1.5f, 1e-4f);
    const Bounds cb = capsule->bounds();
    // Along x the half height counts, 4 / 2 = 2; across it only the default radius of 0.5 does.
    EXPECT_NEAR(cb.extents.x, 2.f, 1e-4f);
    EXPECT_NEAR(cb.extents.y, 0.5f, 1e-4f);
}


// A collider's world shape is kept between queries; every way of moving or reshaping it must be
// seen by the next one.
struct ShapeChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they change
    // has to come in through these parameters.
    void (*apply)(Transform& grandparent, Transform& parent, Transform& self, Collider& c);
    glm::vec3 expectedCenter;
    // Compared with the x extent only, which is enough for a sphere.
    float expectedHalfWidth;
};

void PrintTo(const ShapeChange& c, std::ostream* os) {
    *os << c.name;
}

class ShapeCacheTest : public ::testing::TestWithParam<ShapeChange> {};

// Uses a chain of three objects so that a change can come from the collider itself, its own
// transform or an ancestor one or two levels up.
TEST_P(ShapeCacheTest, TheNextQuerySeesTheChange) {
    engine::testing::Harness h;
    GameObject& grandparent = GameObject::Create("grandparent");
    GameObject& parent = GameObject::Create("parent", &grandparent.transform());
    GameObject& self = GameObject::Create("self", &parent.transform());
    auto& sphere = self.AddComponent<SphereCollider>();
    sphere.radius = 1.f;
    // This first call is essential: it gives the collider a world shape to keep, so the second
    // call would return old values if the change went unnoticed.
    const Bounds before = sphere.bounds();
    ASSERT_EQ(before.center, glm::vec3(0.f));

    GetParam().apply(grandparent.transform(), parent.transform(), self.transform(), sphere);
    const Bounds after = sphere.bounds();
    EXPECT_NEAR(after.center.x, GetParam().expectedCenter.x, 1e-4f);
    EXPECT_NEAR(after.center.y, GetParam().expectedCenter.y, 1e-4f);
    EXPECT_NEAR(after.center.z, GetParam().expectedCenter.z, 1e-4f);
    EXPECT_NEAR(after.extents.x, GetParam().expectedHalfWidth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeCacheTest,
    ::testing::Values(
        ShapeChange{"OwnPosition",
                    [](Transform&, Transform&, Transform& s, Collider&) {
                        s.SetLocalPosition({1, 0, 0});
                    },
                    {1, 0, 0}, 1.f},
        ShapeChange{"GrandparentPosition",
                    [](Transform& g, Transform&, Transform&, Collider&) {
                        g.SetPosition({0, 0, 5});
                    },
                    {0, 0, 5}, 1.f},
        ShapeChange{"ParentScale",
                    [](Transform&, Transform& p, Transform&, Collider&) {
                        // Scale reaches the radius, 1 * 3 = 3, while the centre stays put because
                        // self sits at the parent's origin.
                        p.SetLocalScale({3, 3, 3});
                    },
                    {0, 0, 0}, 3.f},
        ShapeChange{"GrandparentTranslate",
                    [](Transform& g, Transform&, Transform&, Collider&) {
                        g.Translate({0, 2, 0});
                    },
                    {0, 2, 0}, 1.f},
        ShapeChange{"ReparentedUnderAMovedObject",
                    [](Transform&, Transform&, Transform& s, Collider&) {
                        GameObject& other = GameObject::Create("other");
                        other.transform().SetPosition({7, 0, 0});
                        // Passing false keeps the local placement, which is zero, so self lands
                        // exactly on the new parent at x = 7.
                        s.SetParent(&other.transform(), false);
                    },
                    {7, 0, 0}, 1.f},
        ShapeChange{"OwnRadius",
                    [](Transform&, Transform&, Transform&, Collider& c) {
                        // The cast holds because the test only ever passes a SphereCollider. No
                        // transform changes here, so watching transforms alone would leave the old
                        // half width of 1.
                        static_cast<SphereCollider&>(c).radius = 2.f;
                    },
                    {0, 0, 0}, 2.f},
        ShapeChange{"OwnCentre",
                    [](Transform&, Transform&, Transform&, Collider& c) {
                        static_cast<SphereCollider&>(c).center = {0, -1, 0};
                    },
                    {0, -1, 0}, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
