// Speed of the util layer's hot paths: event publication, the shared generator, noise and
// smoothing. The "allocs" counter is heap allocations per iteration; a publication in steady
// state should show 0.

#include <string>

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"

namespace {

using engine::EventBroadcaster;

// Runs `body` in the timing loop and reports allocations per iteration.
template <class Body>
void Measure(benchmark::State& state, Body body) {
    // Opened after the caller's setup, so registering listeners or building strings beforehand is
    // not counted.
    bench::AllocationScope allocations;
    for (auto _ : state) body();
    // kAvgIterations divides the total by the iteration count, so one-off allocations fade: 3
    // allocations over 1,000,000 iterations show as 0.000003.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                  benchmark::Counter::kAvgIterations);
}

// The listeners live in state shared by the whole process, and the library may call this function
// several times while it settles on an iteration count. The first Cleanup drops what earlier
// benchmarks left; the last one must run before `sink` goes out of scope, because the listeners
// hold a reference to it.
void BM_BroadcastInt(benchmark::State& state) {
    EventBroadcaster::Cleanup();
    int sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        EventBroadcaster::AddListener("RefreshPlayerScore", [&sink](int v) { sink += v; });
    }
    int value = 0;
    Measure(state, [&] { EventBroadcaster::Broadcast("RefreshPlayerScore", ++value); });
    benchmark::DoNotOptimize(sink);
    EventBroadcaster::Cleanup();
}
// One listener against eight separates the fixed cost of a publication from the cost per listener.
BENCHMARK(BM_BroadcastInt)->Arg(1)->Arg(8);

void BM_BroadcastText(benchmark::State& state) {
    EventBroadcaster::Cleanup();
    size_t sink = 0;
    EventBroadcaster::AddListener("RefreshPlayerName",
                                  [&sink](const std::string& s) { sink += s.size(); });
    // Built once outside the loop, so its own allocation is not counted; a copy of the text made
    // while publishing would need the heap and show in "allocs".
    const std::string name = "a user name longer than the small-string buffer";
    Measure(state, [&] { EventBroadcaster::Broadcast("RefreshPlayerName", name); });
    benchmark::DoNotOptimize(sink);
    EventBroadcaster::Cleanup();
}
BENCHMARK(BM_BroadcastText);

void BM_BroadcastToAnyListener(benchmark::State& state) {
    EventBroadcaster::Cleanup();
    size_t sink = 0;
    EventBroadcaster::AddAnyListener("Error_Server",
                                     [&sink](const std::any& v) { sink += v.has_value(); });
    Measure(state, [&] { EventBroadcaster::Broadcast("Error_Server", 404); });
    benchmark::DoNotOptimize(sink);
    EventBroadcaster::Cleanup();
}
BENCHMARK(BM_BroadcastToAnyListener);

void BM_BroadcastWithoutListener(benchmark::State& state) {
    EventBroadcaster::Cleanup();
    // Other events present, as in a running game.
    for (int i = 0; i < 16; ++i) {
        // Registers event0 to event15; none matches the name published below, so no listener runs.
        EventBroadcaster::AddListener("event" + std::to_string(i), [] {});
    }
    Measure(state, [&] { EventBroadcaster::Broadcast("updateBurnOut", true); });
    EventBroadcaster::Cleanup();
}
BENCHMARK(BM_BroadcastWithoutListener);

void BM_RandomRangeFloat(benchmark::State& state) {
    engine::Random::InitState(12345);
    // Nothing else uses the result; without DoNotOptimize the compiler could drop the work.
    Measure(state, [] { benchmark::DoNotOptimize(engine::Random::Range(-5.0f, 5.0f)); });
}
BENCHMARK(BM_RandomRangeFloat);

void BM_RandomInsideUnitSphere(benchmark::State& state) {
    engine::Random::InitState(12345);
    Measure(state, [] { benchmark::DoNotOptimize(engine::Random::insideUnitSphere()); });
}
BENCHMARK(BM_RandomInsideUnitSphere);

void BM_PerlinNoise(benchmark::State& state) {
    float x = 0.0f;
    Measure(state, [&] {
        // Moves the sample point every iteration, first (0.37, 0.185), then (0.74, 0.37), so one
        // constant input is not timed over and over.
        x += 0.37f;
        benchmark::DoNotOptimize(engine::Mathf::PerlinNoise(x, 0.5f * x));
    });
}
BENCHMARK(BM_PerlinNoise);

void BM_SmoothDampVector(benchmark::State& state) {
    glm::vec3 pos(0), vel(0);
    const glm::vec3 target(3, 1, 4);
    Measure(state, [&] {
        // Each result is the next call's start, which chains the calls into one continuing
        // movement.
        pos = engine::Mathf::SmoothDamp(pos, target, vel, 0.3f, 0.02f);
        benchmark::DoNotOptimize(pos);
    });
}
BENCHMARK(BM_SmoothDampVector);

}  // namespace
