/*
 * Pins down the transform conventions with small hand-computed cases: how placement composes
 * through parents, how Euler angles turn the forward axis, and what reparenting does to placement,
 * sibling order and active state. Each test creates its own objects in an empty scene and reads
 * results back straight after the setters, without stepping a frame, so changes have to be visible
 * at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/App.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component separately.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    void SetUp() override { h.BuildScene([] {}); }
};

TEST_F(TransformTest, WorldPlacementComposesParentChain) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectVec(child.transform().position(), {12, 0, 0});
    // Forward keeps unit length although the parent's scale is 2.
    ExpectVec(child.transform().forward(), {1, 0, 0});
    // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12,
    // 0, 0). The inverse below undoes these in reverse.
    ExpectVec(parent.transform().TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectVec(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrLocalOnRequest) {
    auto& a = GameObject::Create("A");
    a.transform().SetPosition({5, 0, 0});
    auto& b = GameObject::Create("B");
    b.transform().SetPosition({1, 2, 3});
    // With true the world position stays and the local one is recomputed: (1, 2, 3) - (5, 0, 0) =
    // (-4, 2, 3).
    b.transform().SetParent(&a.transform(), true);
    ExpectVec(b.transform().position(), {1, 2, 3});
    ExpectVec(b.transform().localPosition(), {-4, 2, 3});
    auto& c = GameObject::Create("C");
    c.transform().SetPosition({1, 0, 0});
    // With false the local position stays, so the object moves along with its new parent: 5 + 1 =
    // 6.
    c.transform().SetParent(&a.transform(), false);
    ExpectVec(c.transform().position(), {6, 0, 0});
    // b already hangs under a, so this would close a loop. The call leaves a as a root.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr) << "a cycle must be refused";
}

// Angles in degrees about x, y and z, with the forward direction they should give.
struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 forward;
};

class EulerTest : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerTest, EulerRoundTripsAndTurnsForward) {
    auto& go = GameObject::Create("E");
    go.transform().SetEulerAngles(GetParam().degrees);
    // Compared as plain numbers, not modulo 360, so a yaw of 270 must not come back as -90. The
    // tolerance is wider because the values are degrees recovered from a rotation.
    ExpectVec(go.transform().eulerAngles(), GetParam().degrees, 1e-2f);
    ExpectVec(go.transform().forward(), GetParam().forward);
}

// Positive pitch tips forward down: 30 degrees gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
// Roll alone leaves forward as it is. The mixed case is (sin 20 * cos 10, -sin 10, cos 20 * cos
// 10), which fixes the order in which the axes are applied.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}},
                                           EulerCase{{0, 90, 0}, {1, 0, 0}},
                                           EulerCase{{0, 270, 0}, {-1, 0, 0}},
                                           EulerCase{{30, 0, 0}, {0, -0.5f, 0.866f}},
                                           EulerCase{{0, 0, 45}, {0, 0, 1}},
                                           EulerCase{{10, 20, 30}, {0.3368f, -0.1736f, 0.9254f}}));

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", &root.transform());
    auto& b = GameObject::Create("B", &root.transform());
    GameObject::Create("Deep", &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 0);
    // Moving A to the end shifts B down to index 0.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    // The path is relative to the transform it is called on, with a slash for each level down. A
    // missing last part gives null, not the nearest match.
    ASSERT_NE(root.transform().Find("B/Deep"), nullptr);
    EXPECT_EQ(root.transform().Find("B/Nope"), nullptr);
}

// The child's own active flag is not touched; it only inherits the parent's state, so detaching it
// makes it active again.
TEST_F(TransformTest, ReparentUnderInactiveParentDeactivatesInHierarchy) {
    auto& parent = GameObject::Create("P");
    parent.SetActive(false);
    auto& child = GameObject::Create("C");
    child.transform().SetParent(&parent.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
