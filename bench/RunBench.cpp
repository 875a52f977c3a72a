// A whole run of the gameplay scene, headless, from its first frame to the ship's death: simulated
// frames per wall-clock second, heap allocations per frame after warm-up, and the run's wall time.

#include <benchmark/benchmark.h>

#include "AutoplayedRun.h"
#include "engine/util/Log.h"

namespace {

void BM_WholeRun(benchmark::State& state) {
    const bool tutorial = state.range(0) != 0;
    for (auto _ : state) {
        bench::AutoplayedRunSetup setup;
        // Keep what the game's console shows by default; per-frame debug lines are not built.
        setup.logLevel = engine::log::Level::Info;
        setup.tutorialCompleted = !tutorial;
        // The same course for every measurement.
        setup.courseSeed = 1;
        const bench::AutoplayedRunFigures run = bench::PlayAutoplayedRun(setup);
        state.counters["frames"] = run.frames;
        state.counters["simulated_s"] = run.frames / 60.0;
        state.counters["frames_per_wall_s"] = run.framesPerWallSecond();
        state.counters["frames_per_cpu_s"] = run.framesPerCpuSecond();
        state.counters["allocs_per_frame"] = run.allocsPerFrame;
        state.counters["wall_s"] = run.wallSeconds;
    }
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
