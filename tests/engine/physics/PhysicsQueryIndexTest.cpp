// Queries between two physics steps use the step's sorted boxes as an index. Whatever changes
// after the step (moves, parents, enabling, creating, destroying) must be seen by the next query
// exactly as if every collider had been looked at.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->name());
    return out;
}

constexpr glm::vec3 kQuery{0.f, 0.f, 5000.f};
constexpr float kQueryRadius = 50.f;

/// A corridor of colliders along z, none of them near the query point except "Near" and the long
/// "Wall" beside it; the others wait far away or switched off.
struct Corridor {
    std::vector<GameObject*> fillers;
    GameObject* far = nullptr;
    GameObject* farParent = nullptr;
    GameObject* child = nullptr;
    SphereCollider* disabled = nullptr;
    GameObject* inactive = nullptr;
    GameObject* nearObject = nullptr;

    static SphereCollider& Sphere(const char* name, glm::vec3 p, float r,
                                  Transform* parent = nullptr) {
        auto& go = GameObject::Create(name, parent);
        go.transform().SetPosition(p);
        auto& c = go.AddComponent<SphereCollider>();
        c.radius = r;
        return c;
    }

    void Build() {
        // More than the index follows when they all move at once.
        for (int i = 0; i < 300; ++i)
            fillers.push_back(
                &Sphere("Filler", {1000.f, 0.f, 40.f * static_cast<float>(i)}, 10.f).gameObject());
        far = &Sphere("Far", {0.f, 0.f, -50000.f}, 5.f).gameObject();
        farParent = &GameObject::Create("FarParent");
        farParent->transform().SetPosition({0.f, 0.f, 90000.f});
        child = &Sphere("Child", {0.f, 0.f, 90000.f}, 5.f, &farParent->transform()).gameObject();
        disabled = &Sphere("Disabled", kQuery, 5.f);
        disabled->SetEnabled(false);
        inactive = &Sphere("Inactive", kQuery, 5.f).gameObject();
        inactive->SetActive(false);
        nearObject = &Sphere("Near", kQuery + glm::vec3(0.f, 0.f, 10.f), 5.f).gameObject();
        auto& wall = GameObject::Create("Wall");
        wall.transform().SetPosition({40.f, 0.f, 0.f});
        wall.AddComponent<BoxCollider>().size = {10.f, 10.f, 100000.f};
    }
};

struct IndexCase {
    const char* name;
    void (*change)(Corridor& c);
    std::vector<std::string> expected;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsQueryIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(PhysicsQueryIndex, TheNextQuerySeesWhatChangedAfterTheStep) {
    engine::testing::Harness h;
    Corridor corridor;
    h.BuildScene([&] { corridor.Build(); });
    PhysicsWorld::Current().Step();
    ASSERT_EQ(Names(Physics::OverlapSphere(kQuery, kQueryRadius)),
              (std::vector<std::string>{"Near", "Wall"}));

    GetParam().change(corridor);
    EXPECT_EQ(Names(Physics::OverlapSphere(kQuery, kQueryRadius)), GetParam().expected);
    // Asked again, the answer stays (changes already taken in are not lost).
    EXPECT_EQ(Names(Physics::OverlapSphere(kQuery, kQueryRadius)), GetParam().expected);
    // And a step later, from a fresh index.
    PhysicsWorld::Current().Step();
    EXPECT_EQ(Names(Physics::OverlapSphere(kQuery, kQueryRadius)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChangesAfterTheStep, PhysicsQueryIndex,
    ::testing::Values(
        IndexCase{"Nothing", [](Corridor&) {}, {"Near", "Wall"}},
        IndexCase{"MovedIntoRange",
                  [](Corridor& c) { c.far->transform().SetPosition(kQuery); },
                  {"Far", "Near", "Wall"}},
        IndexCase{"ParentMovedIntoRange",
                  [](Corridor& c) { c.farParent->transform().SetPosition(kQuery); },
                  {"Child", "Near", "Wall"}},
        IndexCase{"ReparentedIntoRange",
                  [](Corridor& c) {
                      // Its local placement (none) is kept under the new parent.
                      c.child->transform().SetParent(&c.nearObject->transform(), false);
                  },
                  {"Child", "Near", "Wall"}},
        IndexCase{"MovedOutOfRange",
                  [](Corridor& c) { c.nearObject->transform().SetPosition({0.f, 0.f, -9e4f}); },
                  {"Wall"}},
        IndexCase{"EnabledAfterTheStep", [](Corridor& c) { c.disabled->SetEnabled(true); },
                  {"Disabled", "Near", "Wall"}},
        IndexCase{"ActivatedAfterTheStep", [](Corridor& c) { c.inactive->SetActive(true); },
                  {"Inactive", "Near", "Wall"}},
        IndexCase{"CreatedAfterTheStep",
                  [](Corridor&) { Corridor::Sphere("New", kQuery, 5.f); },
                  {"Near", "Wall", "New"}},
        IndexCase{"DestroyedAfterTheStep", [](Corridor& c) { Destroy(*c.nearObject); },
                  {"Wall"}},
        IndexCase{"DisabledAfterTheStep",
                  [](Corridor& c) { c.nearObject->GetComponent<Collider>()->SetEnabled(false); },
                  {"Wall"}},
        IndexCase{"ManyMovedAtOnce",
                  [](Corridor& c) {
                      for (GameObject* f : c.fillers)
                          f->transform().SetPosition(f->transform().position() +
                                                     glm::vec3(0.f, 1.f, 0.f));
                      c.far->transform().SetPosition(kQuery);
                  },
                  {"Far", "Near", "Wall"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
