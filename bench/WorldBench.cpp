// Ten simulated minutes of the full corridor of the shipped world data, headless, with the
// stand-in ship holding its place at the origin (speed 400) and the tutorial's spawners on:
// physics steps per wall-clock second, the active objects and colliders a step works with, and
// heap allocations per step after warm-up (the first two simulated minutes, by which the
// difficulty has reached its most and the pools hold nearly every copy they will need).
//
// Arguments: fire (the ship shoots a volley every 0.25 s) and quiet (log level Warning, so the
// per-cell tracking lines are not built). Frames are one physics step long.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "content/world/BuildWorld.h"
#include "content/world/StandInShip.h"
#include "content/world/WorldData.h"
#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "gameplay/GameTime.h"

namespace {

constexpr int kStepsPerSecond = 50;
constexpr int kWarmUpSteps = 2 * 60 * kStepsPerSecond;
constexpr int kMeasuredSteps = 8 * 60 * kStepsPerSecond;

struct Sample {
    double activeObjects = 0;
    double colliders = 0;
    int samples = 0;

    void Take() {
        size_t active = 0;
        for (engine::GameObject* go : engine::detail::AllObjects())
            active += go->activeInHierarchy();
        activeObjects += static_cast<double>(active);
        colliders += static_cast<double>(engine::FindObjectsOfType<engine::Collider>().size());
        ++samples;
    }
};

void BM_WorldTenMinutes(benchmark::State& state) {
    const bool fire = state.range(0) != 0;
    const bool quiet = state.range(1) != 0;
    std::string error;
    const auto data = game::content::WorldData::Load(error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::log::SetConsoleEnabled(false);
    engine::log::SetMinLevel(quiet ? engine::log::Level::Warning : engine::log::Level::Info);

    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<engine::App>(std::make_unique<engine::ManualClock>());
        engine::Random::InitState(1);
        game::GameTime::SetGameplaySpeed(1.f);
        game::content::World world;
        app->LoadSceneNow(engine::SceneInfo{100, "Corridor", [&] {
                                                world = game::content::BuildWorld(*data);
                                                auto& ship = game::content::StandInShip::Create(
                                                    glm::vec3(0.f), 400.f);
                                                ship.fireInterval = fire ? 0.25f : 0.f;
                                            }});
        app->StepManual(0.02);
        world.spawnCollectible->SetActive(true);
        world.spawnObstacle->SetActive(true);
        for (int i = 0; i < kWarmUpSteps; ++i) app->StepManual(0.02);
        state.ResumeTiming();

        Sample sample;
        uint64_t allocations = 0;
        for (int second = 0; second < kMeasuredSteps / kStepsPerSecond; ++second) {
            const uint64_t before = bench::AllocationCount();
            for (int i = 0; i < kStepsPerSecond; ++i) app->StepManual(0.02);
            allocations += bench::AllocationCount() - before;
            state.PauseTiming();
            sample.Take();
            state.ResumeTiming();
        }

        state.PauseTiming();
        state.counters["steps_per_s"] =
            benchmark::Counter(kMeasuredSteps, benchmark::Counter::kIsRate);
        state.counters["active_objects"] = sample.activeObjects / sample.samples;
        state.counters["colliders_active"] = sample.colliders / sample.samples;
        state.counters["colliders_all"] =
            static_cast<double>(engine::PhysicsWorld::Current().colliderCount());
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / kMeasuredSteps;
        state.counters["distance_km"] = world.levelLayout->distanceTravelled / 1000.0;
        app.reset();
        state.ResumeTiming();
    }
    engine::log::SetMinLevel(engine::log::Level::Info);
    engine::log::SetConsoleEnabled(true);
}
BENCHMARK(BM_WorldTenMinutes)
    ->ArgNames({"fire", "quiet"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
