// Frame pacing of the real desktop loop: the game's window (engine::sdl::RunDesktop, OpenGL
// through Mesa, sound through SDL_mixer's dummy driver) runs the gameplay scene with the
// app-wide managers of scene 0, so the FrameRateManager paces the frames (sleep to 10 ms short
// of each target, then spin) and the run controller's engine cap of 60 applies, while the
// autopilot flies the run. After two seconds of warm-up, twenty seconds of frames are measured
// at the moment each frame is handed to the display (just before the buffer swap):
//   fps                   frames per second over the measured stretch
//   interval_mean_ms, interval_stddev_ms, interval_worst_ms   between frames handed on
//   cpu_ms_per_frame      CPU time of the whole process per frame (Mesa draws on threads of
//                         its own), and cpu_share of one core
//   thread_cpu_ms_per_frame   CPU time of the frame thread alone (the busy wait is here)
//   draw_ms               per frame, drawing the scene and the widgets and the buffer swap
//   game_and_wait_ms      per frame, the rest: game code, engine bookkeeping and the waits
//   run_ended_early       1 when the ship died inside the measured stretch (figures then count
//                         the game-over scene load too)
//
// Two window sizes: the game's own 540 x 960, and 270 x 480, a quarter of the pixels, which
// leaves the frame time to spare with software GL on a busy machine, so what is measured is the
// pacing rather than the drawing.
//
// It opens a window, so it needs a display; under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench --benchmark_filter=DesktopPacing

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/sdl/Desktop.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/FrameRateManager.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 20 * 60;

double CpuSeconds(clockid_t which) {
    timespec ts{};
    clock_gettime(which, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_DesktopPacing_Gameplay(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError(
            "needs a display: xvfb-run -a -s \"-screen 0 1280x1024x24\" build/bench "
            "--benchmark_filter=DesktopPacing");
        return;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::PlayerPrefs::Install(std::make_unique<engine::MemorySettingsStore>());
        engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
        game::FrameRateManager::_instance.reset();
        engine::Time::Reset();

        engine::App app;  // the steady clock: real time, real sleeps
        app.buildList = {{0, "PacedRun", [] {
                              game::content::BuildAppManagers();
                              game::content::BuildGameplayScene();
                          }}};
        app.LoadSceneNow(0);
        game::Autopilot::Attach(game::AutopilotPolicy::Avoid, 300.f);

        std::vector<double> presents;
        presents.reserve(kMeasuredFrames + 1);
        double cpuStart = 0.0, threadStart = 0.0, cpuEnd = 0.0, threadEnd = 0.0;
        bool endedEarly = false;
        double drawSum = 0.0, gameSum = 0.0;
        engine::sdl::DesktopOptions options;
        options.width = static_cast<int>(state.range(0));
        options.height = static_cast<int>(state.range(1));
        options.frames = kWarmUpFrames + kMeasuredFrames + 1;
        options.onFrame = [&](const engine::sdl::DesktopOptions::FrameTiming& t) {
            if (t.frame < kWarmUpFrames) return;
            if (t.frame == kWarmUpFrames) {
                cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            }
            presents.push_back(t.presentTime);
            drawSum += t.drawSeconds;
            gameSum += t.gameSeconds;
            cpuEnd = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            threadEnd = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const game::PlayableSpaceship* ship = game::PlayableSpaceship::Instance.get();
            if (!ship || ship->isDead()) endedEarly = true;
        };
        if (engine::sdl::RunDesktop(app, options) != 0 || presents.size() < 2) {
            state.SkipWithError("the window could not be opened");
            break;
        }

        const size_t n = presents.size() - 1;
        double worst = 0.0;
        for (size_t i = 1; i < presents.size(); ++i)
            worst = std::max(worst, presents[i] - presents[i - 1]);
        const double span = presents.back() - presents.front();
        const double mean = span / static_cast<double>(n);
        double squares = 0.0;
        for (size_t i = 1; i < presents.size(); ++i) {
            const double d = presents[i] - presents[i - 1] - mean;
            squares += d * d;
        }
        state.counters["fps"] = span > 0 ? static_cast<double>(n) / span : 0.0;
        state.counters["interval_mean_ms"] = mean * 1e3;
        state.counters["interval_stddev_ms"] = std::sqrt(squares / static_cast<double>(n)) * 1e3;
        state.counters["interval_worst_ms"] = worst * 1e3;
        state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuStart) / static_cast<double>(n) * 1e3;
        state.counters["cpu_share"] = span > 0 ? (cpuEnd - cpuStart) / span : 0.0;
        state.counters["thread_cpu_ms_per_frame"] =
            (threadEnd - threadStart) / static_cast<double>(n) * 1e3;
        state.counters["draw_ms"] = drawSum / static_cast<double>(presents.size()) * 1e3;
        state.counters["game_and_wait_ms"] = gameSum / static_cast<double>(presents.size()) * 1e3;
        state.counters["run_ended_early"] = endedEarly ? 1.0 : 0.0;
        state.SetIterationTime(span);

        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
    }
    engine::log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DesktopPacing_Gameplay)
    ->Args({540, 960})
    ->Args({270, 480})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
