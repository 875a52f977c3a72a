// A whole run of the gameplay scene, headless, from its first frame to the ship's death: simulated
// frames per wall-clock second, heap allocations per frame after warm-up, and the run's wall time.
// frames_per_cpu_s counts the frames per second of this thread's processor time, which a machine
// busy with other work changes much less than the wall-clock figure.
// The saves at the end find no back end and fail at once, which does not change the run itself.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "AllocCounter.h"
#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "content/RunSeed.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_WholeRun(benchmark::State& state) {
    const bool tutorial = state.range(0) != 0;
    for (auto _ : state) {
        engine::Screen::Set(1080, 1920);
        engine::testing::Harness h;
        // Keep what the game's console shows by default; per-frame debug lines are not built.
        h.log().SetMinLevel(engine::log::Level::Info);
        if (!tutorial) engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
        // The same course for every measurement.
        game::content::RunSeed::Set(1);
        h.BuildScene([] {
            game::content::BuildAppManagers();
            game::content::BuildGameplayScene();
        });
        game::Autopilot::Attach(game::AutopilotPolicy::Avoid);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        int frames = 0;
        uint64_t allocations = 0;
        int measured = 0;
        constexpr int kWarmUp = 600;
        while (frames < 60 * 60 * 15) {
            game::PlayableSpaceship* ship = game::PlayableSpaceship::Instance.get();
            if (!ship || ship->isDead()) break;
            const uint64_t before = bench::AllocationCount();
            h.Step(1);
            if (frames >= kWarmUp) {
                allocations += bench::AllocationCount() - before;
                ++measured;
            }
            ++frames;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadCpuSeconds() - cpuStart;
        state.counters["frames"] = frames;
        state.counters["simulated_s"] = frames / 60.0;
        state.counters["frames_per_cpu_s"] = cpu > 0 ? frames / cpu : 0.0;
        state.counters["frames_per_wall_s"] = wall > 0 ? frames / wall : 0.0;
        state.counters["allocs_per_frame"] = measured ? double(allocations) / measured : 0.0;
        state.counters["wall_s"] = wall;
        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
    }
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
