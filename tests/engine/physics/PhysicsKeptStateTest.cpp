// A step keeps what it can from the step before: the sorted order of the boxes, each collider's
// body and shape. Whatever changes between steps, it must report exactly what a step that works
// everything out afresh reports: the same enters, heard in the same order, and the same pairs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes every contact it hears to the run's log. Some also switch their own collider off on
// contact, which ends pairs in the middle of a step's delivery.
class Recorder : public Behaviour {
public:
    Log* log = nullptr;
    bool leavesOnContact = false;

    void OnTriggerEnter(Collider& other) override { Note(other, "trigger"); }
    void OnCollisionEnter(Collision& c) override { Note(*c.collider, "collision"); }

private:
    void Note(const Collider& other, const char* kind) {
        log->push_back(name() + " <- " + other.name() + " " + kind);
        if (!leavesOnContact) return;
        if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
    }
};

int Pick(int count) {
    return Random::Range(0, count);
}

bool OneIn(int n) {
    return Random::Range(0, n) == 0;
}

// A crowd of colliders drifting in a slab along z, with a random change or two before each step:
// switching colliders and objects off and on, reparenting, bodies coming and going, objects made
// and destroyed, shapes resized, big jumps, and now and then the whole crowd turned so that the
// sweep runs along another axis. Everything is drawn from the engine's generator, so the same
// seed plays the same run.
class Crowd {
public:
    explicit Crowd(Log& log) : log_(log) {}

    void Build() {
        world_ = &GameObject::Create("World");
        for (int i = 0; i < 160; ++i) Spawn();
    }

    void Change() {
        for (Ref<GameObject>& ref : objects_) {
            GameObject* go = ref.get();
            if (!go || !OneIn(2)) continue;
            Transform& t = go->transform();
            t.SetLocalPosition(t.localPosition() + 2.f * Random::insideUnitSphere());
        }
        GameObject* go = AnyObject();
        if (!go) return;
        switch (Pick(14)) {
            case 0:
                if (auto* c = go->GetComponent<Collider>()) c->SetEnabled(!c->enabled());
                break;
            case 1:
                go->SetActive(!go->activeSelf());
                break;
            case 2: {
                GameObject* parent = OneIn(3) ? world_ : AnyObject();
                if (parent && !parent->transform().IsChildOf(go->transform()))
                    go->transform().SetParent(&parent->transform(), OneIn(2));
                break;
            }
            case 3:
                if (!go->GetComponent<Rigidbody>()) go->AddComponent<Rigidbody>();
                break;
            case 4:
                if (auto* body = go->GetComponent<Rigidbody>()) Destroy(*body);
                break;
            case 5:
                Destroy(*go);
                break;
            case 6:
                for (int n = OneIn(6) ? 40 : 1; n > 0; --n) Spawn();
                break;
            case 7:
                if (auto* sphere = go->GetComponent<SphereCollider>())
                    sphere->radius = Random::Range(1.f, 14.f);
                if (auto* box = go->GetComponent<BoxCollider>())
                    box->size.x = Random::Range(1.f, 30.f);
                break;
            case 8:
                if (auto* c = go->GetComponent<Collider>()) c->isTrigger = !c->isTrigger;
                break;
            case 9: {
                glm::vec3 p = go->transform().localPosition();
                p.z += p.z > 1000.f ? -3000.f : 3000.f;
                go->transform().SetLocalPosition(p);
                break;
            }
            case 10:
                if (OneIn(4)) world_->transform().Rotate({0.f, 90.f, 0.f});
                break;
            case 11:
                go->transform().Rotate({0.f, Random::Range(-30.f, 30.f), 0.f});
                go->transform().SetLocalScale(glm::vec3(Random::Range(0.5f, 2.f)));
                break;
            default:
                break;
        }
    }

private:
    void Spawn() {
        GameObject* parent = OneIn(4) ? AnyObject() : nullptr;
        auto& go = GameObject::Create("O" + std::to_string(spawned_++),
                                      parent ? &parent->transform() : &world_->transform());
        const float spread = parent ? 15.f : 60.f;
        go.transform().SetLocalPosition(
            {Random::Range(-spread, spread), Random::Range(-20.f, 20.f),
             parent ? Random::Range(-15.f, 15.f) : Random::Range(0.f, 600.f)});
        Collider* c = nullptr;
        if (OneIn(2)) {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.radius = Random::Range(2.f, 12.f);
            c = &sphere;
        } else {
            auto& box = go.AddComponent<BoxCollider>();
            box.size = {Random::Range(2.f, 20.f), Random::Range(2.f, 20.f),
                        Random::Range(2.f, 20.f)};
            c = &box;
        }
        c->isTrigger = OneIn(3);
        if (OneIn(5)) go.AddComponent<Rigidbody>();
        auto& recorder = go.AddComponent<Recorder>();
        recorder.log = &log_;
        recorder.leavesOnContact = OneIn(10);
        objects_.emplace_back(&go);
    }

    GameObject* AnyObject() {
        if (objects_.empty()) return nullptr;
        return objects_[static_cast<size_t>(Pick(static_cast<int>(objects_.size())))].get();
    }

    Log& log_;
    GameObject* world_ = nullptr;
    std::vector<Ref<GameObject>> objects_;
    int spawned_ = 0;
};

struct Played {
    /// Every contact heard, each step's pair count and a query's result after each step.
    Log log;
    size_t contacts = 0;
    size_t fullSorts = 0;
};

constexpr int kSteps = 400;

Played Play(uint32_t seed, bool afresh) {
    engine::testing::Harness h;
    Random::InitState(seed);
    Played played;
    Crowd crowd(played.log);
    h.BuildScene([&] { crowd.Build(); });
    auto& world = PhysicsWorld::Current();
    const size_t sortsBefore = world.fullSortCount();
    for (int step = 0; step < kSteps; ++step) {
        crowd.Change();
        if (afresh) world.ForgetKeptState();
        const size_t heard = played.log.size();
        h.StepFixed(1);
        played.contacts += played.log.size() - heard;
        std::string line = "step " + std::to_string(step) + ": " +
                           std::to_string(world.overlappingPairCount()) + " pairs; query:";
        const glm::vec3 at{Random::Range(-60.f, 60.f), 0.f, Random::Range(0.f, 600.f)};
        for (Collider* c : Physics::OverlapSphere(at, 40.f)) line += " " + c->name();
        played.log.push_back(line);
    }
    played.fullSorts = world.fullSortCount() - sortsBefore;
    return played;
}

struct SeedCase {
    const char* name;
    uint32_t seed;
};

void PrintTo(const SeedCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsKeptState : public ::testing::TestWithParam<SeedCase> {};

TEST_P(PhysicsKeptState, ReportsWhatAStepWorkedOutAfreshReports) {
    const Played kept = Play(GetParam().seed, false);
    const Played afresh = Play(GetParam().seed, true);
    // Enough happens for the comparison to mean something, and the kept order served most steps.
    ASSERT_GT(kept.contacts, 100u);
    EXPECT_EQ(afresh.fullSorts, static_cast<size_t>(kSteps));
    EXPECT_LT(kept.fullSorts, static_cast<size_t>(kSteps / 2));
    ASSERT_EQ(kept.log.size(), afresh.log.size());
    for (size_t i = 0; i < kept.log.size(); ++i)
        ASSERT_EQ(kept.log[i], afresh.log[i]) << "line " << i << " of the log";
}

INSTANTIATE_TEST_SUITE_P(RandomRuns, PhysicsKeptState,
                         ::testing::Values(SeedCase{"Seed1", 1}, SeedCase{"Seed2", 2},
                                           SeedCase{"Seed77", 77}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- kept bodies

// "Probe" overlaps "Rock"; neither has a body of its own, so they make a pair only while the
// probe hangs under "Carrier" and the carrier has one.
struct Scene {
    Log log;
    GameObject* rock = nullptr;
    GameObject* carrier = nullptr;
    GameObject* probe = nullptr;

    GameObject& Sphere(const char* name, Transform* parent) {
        auto& go = GameObject::Create(name, parent);
        go.AddComponent<SphereCollider>().radius = 5.f;
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    void Build(bool probeCarried, bool carrierHasBody) {
        rock = &Sphere("Rock", nullptr);
        carrier = &GameObject::Create("Carrier");
        carrier->transform().SetPosition({500.f, 0.f, 0.f});
        if (carrierHasBody) carrier->AddComponent<Rigidbody>();
        probe = &Sphere("Probe", probeCarried ? &carrier->transform() : nullptr);
        probe->transform().SetPosition({3.f, 0.f, 0.f});
    }
};

struct BodyCase {
    const char* name;
    bool probeCarried;
    bool carrierHasBody;
    void (*change)(Scene& s);
    size_t pairsBefore;
    Log heard;
    size_t pairsAfter;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsKeptBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(PhysicsKeptBody, FollowsBodiesAndParentsBetweenSteps) {
    const BodyCase& param = GetParam();
    engine::testing::Harness h;
    Scene s;
    h.BuildScene([&] { s.Build(param.probeCarried, param.carrierHasBody); });
    h.StepFixed(2);
    ASSERT_EQ(PhysicsWorld::Current().overlappingPairCount(), param.pairsBefore);
    s.log.clear();

    // One step: a body destroyed in this frame is gone only at its end, yet it stops counting
    // at once.
    param.change(s);
    h.StepFixed(1);
    EXPECT_EQ(s.log, param.heard);
    EXPECT_EQ(PhysicsWorld::Current().overlappingPairCount(), param.pairsAfter);
}

const Log kEnter = {"Rock <- Probe collision", "Probe <- Rock collision"};

INSTANTIATE_TEST_SUITE_P(
    ChangesBetweenSteps, PhysicsKeptBody,
    ::testing::Values(
        BodyCase{"ReparentedUnderABody", false, true,
                 [](Scene& s) { s.probe->transform().SetParent(&s.carrier->transform()); }, 0,
                 kEnter, 1},
        BodyCase{"ReparentedAwayFromTheBody",
                 true,
                 true,
                 [](Scene& s) { s.probe->transform().SetParent(nullptr); },
                 1,
                 {},
                 0},
        BodyCase{"BodyAddedToTheParent", true, false,
                 [](Scene& s) { s.carrier->AddComponent<Rigidbody>(); }, 0, kEnter, 1},
        BodyCase{"BodyOfTheParentDestroyed",
                 true,
                 true,
                 [](Scene& s) { Destroy(*s.carrier->GetComponent<Rigidbody>()); },
                 1,
                 {},
                 0},
        BodyCase{"ParentReparentedUnderABody", true, false,
                 [](Scene& s) {
                     auto& ship = GameObject::Create("Ship");
                     ship.AddComponent<Rigidbody>();
                     s.carrier->transform().SetParent(&ship.transform());
                 },
                 0, kEnter, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
