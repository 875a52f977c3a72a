// Cost of one headless frame of the object model, and heap allocations per frame after warm-up.

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0.f;
    float speed = 1.f;
    void Update() override { angle += speed * engine::Time::deltaTime; }
    void FixedUpdate() override { speed += 0.001f; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    h.BuildScene([count] {
        for (int i = 0; i < count; ++i) engine::GameObject::Create("S").AddComponent<Spinner>();
    });
    h.Step(10, 0.02);  // warm-up: Starts, buffers
    uint64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        h.Step(1, 0.02);  // one Update and one FixedUpdate per behaviour
        ++frames;
    }
    state.counters["behaviours"] = count;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
