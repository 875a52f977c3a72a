// Keeping a finished run's two saves and dropping them once acknowledged, as the end of a run and
// the replies to it do, on the in-memory settings store. The "allocs" counter is heap allocations
// per round (two saves kept, both acknowledged); in steady state it should show 0. The argument
// is how many older saves the store already keeps, so the longest texts are measured too.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/headless/Harness.h"
#include "online/PendingSaves.h"

namespace {

using game::PendingSaves;

void BM_KeepAndAcknowledgeARunsSaves(benchmark::State& state) {
    engine::testing::Harness h;
    PendingSaves pending;
    for (int64_t i = 0; i < state.range(0); ++i) pending.Keep(PendingSaves::Kind::Score, 100);
    int value = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        const int64_t score = pending.Keep(PendingSaves::Kind::Score, ++value);
        const int64_t distance = pending.Keep(PendingSaves::Kind::Distance, value * 7);
        pending.Acknowledged(score);
        pending.Acknowledged(distance);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeepAndAcknowledgeARunsSaves)
    ->Arg(0)
    ->Arg(PendingSaves::kMaxKept - 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
