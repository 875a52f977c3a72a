// Frame pacing on the real clock: 600 frames at 60 per second, paced by FrameRateManager (sleep
// to 10 ms short of the target, then spin) and, for comparison, by a plain sleep to the target.
// Reported per run: the mean and standard deviation of the interval between frame ends, the
// worst interval, and the CPU time the frame thread burns per frame (and as a share of the wall
// time). Each run takes about ten seconds of wall time.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "foundation/FrameRateManager.h"

namespace {

constexpr int kFrames = 600;
constexpr double kRate = 60.0;

/// A little work in every frame, as a scene has.
struct Spinner : engine::Behaviour {
    float angle = 0.f;
    void Update() override { angle += 90.f * engine::Time::deltaTime; }
};

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BuildScene(engine::App& app, bool withPacer) {
    app.LoadSceneNow(
        engine::SceneInfo{0, "Bench", [withPacer] {
                              for (int i = 0; i < 500; ++i)
                                  engine::GameObject::Create("S").AddComponent<Spinner>();
                              if (withPacer) {
                                  auto& pacer = engine::GameObject::Create("FrameRateManager")
                                                    .AddComponent<game::FrameRateManager>();
                                  pacer.TargetFrameRate = static_cast<float>(kRate);
                              }
                          }});
}

/// Runs kFrames frames; `afterFrame` paces when the scene does not. Reports the statistics.
void RunPaced(benchmark::State& state, bool withPacer,
              const std::function<void(engine::Clock&, double&)>& afterFrame) {
    engine::log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::App app;  // SteadyClock: real time, real sleeps
        game::FrameRateManager::_instance.reset();
        BuildScene(app, withPacer);
        engine::Clock& clock = app.clock();
        app.Frame();  // Starts and first-frame set-up stay out of the statistics

        std::vector<double> ends;
        ends.reserve(kFrames + 1);
        double target = clock.Now();
        ends.push_back(target);
        const double cpuStart = ThreadCpuSeconds();
        const double wallStart = clock.Now();
        for (int i = 0; i < kFrames; ++i) {
            app.Frame();
            afterFrame(clock, target);
            ends.push_back(clock.Now());
        }
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const double wall = clock.Now() - wallStart;

        double sum = 0.0;
        double worst = 0.0;
        for (size_t i = 1; i < ends.size(); ++i) {
            const double d = ends[i] - ends[i - 1];
            sum += d;
            worst = std::max(worst, d);
        }
        const double n = static_cast<double>(ends.size() - 1);
        const double mean = sum / n;
        double squares = 0.0;
        for (size_t i = 1; i < ends.size(); ++i) {
            const double d = ends[i] - ends[i - 1] - mean;
            squares += d * d;
        }
        state.counters["interval_mean_ms"] = mean * 1e3;
        state.counters["interval_stddev_ms"] = std::sqrt(squares / n) * 1e3;
        state.counters["interval_worst_ms"] = worst * 1e3;
        state.counters["cpu_ms_per_frame"] = cpu / n * 1e3;
        state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0.0;
        state.SetIterationTime(wall);
    }
    engine::log::SetConsoleEnabled(true);
}

/// FrameRateManager paces inside the frame (its end-of-frame routine).
void BM_FramePacing_SleepThenSpin(benchmark::State& state) {
    RunPaced(state, true, [](engine::Clock&, double&) {});
}

/// The same frames paced by sleeping the whole remainder to each target.
void BM_FramePacing_PlainSleep(benchmark::State& state) {
    RunPaced(state, false, [](engine::Clock& clock, double& target) {
        target += 1.0 / kRate;
        const double now = clock.Now();
        if (now - target > 1.0 / kRate) target = now;
        if (target > now) clock.Sleep(target - now);
    });
}

BENCHMARK(BM_FramePacing_SleepThenSpin)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePacing_PlainSleep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
