/*
 * Checks sphere overlap queries against small scenes built through a headless harness. Tests place
 * colliders, query around a point and compare the names, order or count that come back. Queries
 * run straight after scene edits, with no physics step in between, so the answers have to reflect
 * the scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->name());
    return out;
}

// GoogleTest constructs a new fixture object for each test, so no harness is shared between tests.
class PhysicsOverlapSphere : public ::testing::Test {
protected:
    SphereCollider& Sphere(const char* name, glm::vec3 p, float r) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(p);
        auto& c = go.AddComponent<SphereCollider>();
        c.radius = r;
        return c;
    }
    engine::testing::Harness h;
};

TEST_F(PhysicsOverlapSphere, ReturnsCreationOrderNotDistanceOrder) {
    h.BuildScene([&] {
        Sphere("Far", {0, 0, 9}, 1.f);
        Sphere("Near", {0, 0, 2}, 1.f);
        Sphere("Outside", {0, 0, 12}, 1.f);
        Sphere("Nearest", {0, 0, 0.5f}, 1.f);
    });
    // Far's surface starts at 9 - 1 = 8, inside 8.5, while Outside's starts at 11. Far comes first
    // although Nearest is closest.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 8.5f)),
              (std::vector<std::string>{"Far", "Near", "Nearest"}));
}

TEST_F(PhysicsOverlapSphere, IncludesTriggersAndCollidersWithoutBodiesButNotAbsentOnes) {
    SphereCollider* disabled = nullptr;
    GameObject* hidden = nullptr;
    GameObject* doomed = nullptr;
    h.BuildScene([&] {
        Sphere("Trigger", {1, 0, 0}, 0.5f).isTrigger = true;
        Sphere("Solid", {-1, 0, 0}, 0.5f);
        auto& body = Sphere("WithBody", {0, 1, 0}, 0.5f);
        body.gameObject().AddComponent<Rigidbody>();
        disabled = &Sphere("Disabled", {0, -1, 0}, 0.5f);
        hidden = &Sphere("Hidden", {0, 0, 1}, 0.5f).gameObject();
        doomed = &Sphere("Doomed", {0, 0, -1}, 0.5f).gameObject();
    });
    disabled->SetEnabled(false);
    hidden->SetActive(false);
    // Nothing is stepped between destroying and querying, so Doomed must drop out at once.
    Destroy(*doomed);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.f)),
              (std::vector<std::string>{"Trigger", "Solid", "WithBody"}));
    hidden->SetActive(true);
    disabled->SetEnabled(true);
    // The two come back in creation order, after WithBody; Doomed stays gone.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.f)),
              (std::vector<std::string>{"Trigger", "Solid", "WithBody", "Disabled", "Hidden"}));
}

TEST_F(PhysicsOverlapSphere, TestsTheExactShapeAndReadsTransformsAsTheyAreNow) {
    GameObject* box = nullptr;
    h.BuildScene([&] {
        box = &GameObject::Create("Box");
        // Turned like this, the box has a world box reaching 1.414 on x and z, which contains the
        // query centre, so comparing bounds alone would report a hit at radius 0.25 too.
        box->transform().SetEulerAngles({0, 45, 0});
        box->AddComponent<BoxCollider>().size = {2, 2, 2};
    });
    // The box's corner region seen from (0.9, 0, 0.9) lies 0.273 away.
    EXPECT_TRUE(Physics::OverlapSphere({0.9f, 0, 0.9f}, 0.25f).empty());
    EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 0.9f}, 0.3f).size(), 1u);
    box->transform().SetPosition({0, 0, 100});
    EXPECT_TRUE(Physics::OverlapSphere({0.9f, 0, 0.9f}, 0.3f).empty());
}

TEST_F(PhysicsOverlapSphere, NonAllocVariantRefillsTheSameVector) {
    h.BuildScene([&] {
        Sphere("A", {0, 0, 0}, 1.f);
        Sphere("B", {0, 0, 5}, 1.f);
    });
    std::vector<Collider*> results;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.f, results), 1u);
    // The vector still holds A here; the call must replace it, not append, to leave B alone.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 1.f, results), 1u);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"B"}));
}

TEST_F(PhysicsOverlapSphere, NegativeRadiusFindsNothingAndSaysWhy) {
    // A surrounds the query centre, so an empty result can only come from the negative radius.
    h.BuildScene([&] { Sphere("A", {0, 0, 0}, 1.f); });
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(h.log().Contains("radius", log::Level::Error));
}

}  // namespace
