// Cost of one physics step in the run's shape: a ship with a body and a trigger box at the
// origin, obstacles without bodies (rocks and barriers, each with two near-miss zones) streaming
// past along -z at the ship's top speed. The corridor grows with the count so the density stays
// that of a run; the ratio between the two sizes shows how a step grows with the collider count.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Random.h"

namespace {

constexpr float kSpeed = 900.f;             // the fastest ship's world units per second
constexpr float kLengthPerCollider = 25.f;  // 200 colliders fill the run's 5000-unit stream

struct Contacts : engine::Behaviour {
    int count = 0;
    void OnTriggerEnter(engine::Collider&) override { ++count; }
};

struct Corridor {
    std::vector<engine::Transform*> obstacles;
    float length = 0.f;
    Contacts* ship = nullptr;
};

// `colliders` counts every collider: each obstacle carries three (its own and two zones).
Corridor BuildCorridor(int colliders) {
    Corridor c;
    c.length = static_cast<float>(colliders) * kLengthPerCollider;
    auto& ship = engine::GameObject::Create("Ship");
    ship.AddComponent<engine::Rigidbody>();
    auto& hull = ship.AddComponent<engine::BoxCollider>();
    hull.size = {80, 40, 120};
    hull.isTrigger = true;
    c.ship = &ship.AddComponent<Contacts>();
    const int obstacles = (colliders - 1) / 3;
    for (int i = 0; i < obstacles; ++i) {
        auto& rock = engine::GameObject::Create("Obstacle");
        rock.transform().SetPosition(
            {engine::Random::Range(-900.f, 900.f), 0.f, engine::Random::Range(0.f, c.length)});
        if (i % 2 == 0) {
            rock.AddComponent<engine::SphereCollider>().radius = 60.f;
        } else {
            rock.AddComponent<engine::BoxCollider>().size = {300, 150, 60};
        }
        for (float side : {-110.f, 110.f}) {
            auto& zone = engine::GameObject::Create("NearMiss", &rock.transform());
            zone.transform().SetLocalPosition({side, 0, 0});
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.size = {100, 150, 60};
            box.isTrigger = true;
        }
        c.obstacles.push_back(&rock.transform());
    }
    return c;
}

void Advance(Corridor& c) {
    const float dz = kSpeed * engine::Time::fixedDeltaTime;
    for (engine::Transform* t : c.obstacles) {
        glm::vec3 p = t->localPosition();
        p.z -= dz;
        if (p.z < -0.5f * c.length) p.z += c.length;
        t->SetLocalPosition(p);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    Corridor corridor;
    h.BuildScene([&] { corridor = BuildCorridor(colliders); });
    h.Step(1);
    auto& world = engine::PhysicsWorld::Current();
    for (int i = 0; i < 50; ++i) {  // warm-up: buffers reach their working size
        Advance(corridor);
        world.Step();
    }
    uint64_t steps = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        Advance(corridor);
        world.Step();
        ++steps;
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["allocs_per_step"] =
        steps ? static_cast<double>(allocations.Count()) / static_cast<double>(steps) : 0.0;
    state.counters["contacts_per_step"] =
        steps ? static_cast<double>(corridor.ship->count) / static_cast<double>(steps + 50) : 0.0;
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The rival's sensing query over the same corridor.
void BM_OverlapSphere(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    Corridor corridor;
    h.BuildScene([&] { corridor = BuildCorridor(colliders); });
    h.Step(1);
    std::vector<engine::Collider*> found;
    found.reserve(64);
    size_t total = 0;
    for (auto _ : state) {
        Advance(corridor);
        total += engine::Physics::OverlapSphereNonAlloc({0, 0, 0}, 400.f, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
