// Transform::worldPlacement is kept between calls. After any change, the kept placement must be
// bit for bit what a chain that never kept anything computes, and close to the matrix product.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// A three-level chain plus an unrelated root that serves as a new parent. The pointers do not own
// their transforms.
struct Chain {
    Transform* grandparent;
    Transform* parent;
    Transform* self;
    Transform* other;

    // Uses fixed numbers, so two calls build the same chain and their results can be compared bit
    // for bit. The uneven parent scale sits between two rotations, so a wrong order of composition
    // changes the linear part.
    static Chain Make() {
        Chain c;
        c.grandparent = &GameObject::Create("grandparent").transform();
        c.grandparent->SetPosition({3.f, -2.f, 7.f});
        c.grandparent->SetEulerAngles({10.f, 20.f, 30.f});
        c.parent = &GameObject::Create("parent", c.grandparent).transform();
        c.parent->SetLocalPosition({0.5f, 1.5f, -4.f});
        c.parent->SetLocalScale({2.f, 1.f, 0.5f});
        c.self = &GameObject::Create("self", c.parent).transform();
        c.self->SetLocalPosition({1.f, 2.f, 3.f});
        c.self->SetLocalEulerAngles({0.f, 45.f, 0.f});
        c.other = &GameObject::Create("other").transform();
        c.other->SetPosition({-8.f, 0.f, 1.f});
        return c;
    }
};

// One edit to a chain and what it should do to the kept result.
struct PlacementChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the objects
    // through the chain they are given.
    void (*apply)(Chain& c);
    /// Whether the linear part is the one kept from before the change.
    bool linearKept;
};

// Found by GoogleTest through argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const PlacementChange& c, std::ostream* os) {
    *os << c.name;
}

class TransformPlacementTest : public ::testing::TestWithParam<PlacementChange> {};

TEST_P(TransformPlacementTest, KeptPlacementEqualsAFreshOne) {
    engine::testing::Harness h;
    Chain kept = Chain::Make();
    // Reading the placement here is what makes there be something to keep. Without this call the
    // chain would be computed for the first time after the change, just like the fresh one.
    const uint64_t versionBefore = kept.self->worldPlacement().linearVersion;
    GetParam().apply(kept);
    const Transform::Placement& a = kept.self->worldPlacement();

    // Built the same way but not read until after the change, so its result cannot depend on an
    // earlier one.
    Chain fresh = Chain::Make();
    GetParam().apply(fresh);
    const Transform::Placement& b = fresh.self->worldPlacement();

    // Compares bytes and not values: a difference in the last bit counts, and so does 0 against
    // -0, which == would let pass.
    EXPECT_EQ(std::memcmp(&a.linear, &b.linear, sizeof a.linear), 0);
    EXPECT_EQ(std::memcmp(&a.origin, &b.origin, sizeof a.origin), 0);
    // An unchanged version promises an unchanged linear part, so it must stay for pure moves and
    // differ for the rest.
    EXPECT_EQ(a.linearVersion == versionBefore, GetParam().linearKept);

    // glm indexes the column first: columns 0 to 2 hold rotation and scale, column 3 the
    // translation. The matrix is reached by another calculation, so only closeness is asked for,
    // with more room for the larger origin values.
    const glm::mat4 m = kept.self->localToWorldMatrix();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) EXPECT_NEAR(a.linear[col][row], m[col][row], 1e-4f);
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(a.origin[row], m[3][row], 1e-3f);
}

// Moving an object or its ancestor shifts only the origin. Rotation, scale or a new parent renews
// the linear part, even when the reparenting keeps the world placement.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformPlacementTest,
    ::testing::Values(
        PlacementChange{"Nothing", [](Chain&) {}, true},
        PlacementChange{"OwnPosition", [](Chain& c) { c.self->SetLocalPosition({4, 5, 6}); },
                        true},
        PlacementChange{"GrandparentPosition",
                        [](Chain& c) { c.grandparent->SetPosition({0, 0, 100}); }, true},
        PlacementChange{"OwnRotation",
                        [](Chain& c) { c.self->SetLocalEulerAngles({5, 0, 0}); }, false},
        PlacementChange{"ParentScale",
                        [](Chain& c) { c.parent->SetLocalScale({1, 1, 1}); }, false},
        PlacementChange{"GrandparentRotate",
                        [](Chain& c) { c.grandparent->Rotate({0, 90, 0}); }, false},
        PlacementChange{"ReparentedKeepingWorld",
                        [](Chain& c) { c.self->SetParent(c.other, true); }, false},
        PlacementChange{"ParentReparentedKeepingLocal",
                        [](Chain& c) { c.parent->SetParent(c.other, false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
