// Drawing speed of the desktop window: the demo program (orvan_sdl_demo) renders its test scene
// (five shapes and a procedural ship, two particle systems, a trail, a HUD of eight widgets and
// the immediate pass) in a 540 x 960 window under Xvfb with Mesa's software GL, unpaced, for
// kFrames frames after ten frames of warm-up. A window cannot well be opened inside the
// benchmark process under a virtual display, so the demo measures itself (its --bench flag) and
// this benchmark starts it and reports what it measured:
//   fps       frames per second
//   game_ms   per frame, the part outside drawing: input, App::Frame's game code and engine
//             bookkeeping, the mixer
//   draw_ms   per frame, the scene, the widgets and the buffer swap
//   game_share  game_ms / (game_ms + draw_ms)
// The wall time of the run (start-up included) is the benchmark's own time.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "integration/ChildProcess.h"

namespace {

constexpr int kFrames = 300;

void BM_RenderDemoScene_Xvfb(benchmark::State& state) {
    if (!integration::OnPath("xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state) {
        integration::ChildProcess child;
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "xvfb-run";
        launch.args = {"-a",      "-s",       "-screen 0 1280x1024x24",    ORVAN_SDL_DEMO,
                       "--bench", "--frames", std::to_string(kFrames + 10)};
        launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
        launch.quietStderr = true;
        if (!child.Start(launch)) {
            state.SkipWithError(child.Error().c_str());
            return;
        }
        bool found = false;
        for (const auto& line : child.ReadAllLines(std::chrono::seconds(120))) {
            std::istringstream in(line);
            std::string tag, k1, k2, k3, k4;
            int frames = 0;
            double fps = 0, game = 0, draw = 0;
            if (in >> tag >> k1 >> frames >> k2 >> fps >> k3 >> game >> k4 >> draw &&
                tag == "bench") {
                state.counters["fps"] = fps;
                state.counters["game_ms"] = game;
                state.counters["draw_ms"] = draw;
                state.counters["game_share"] = game + draw > 0 ? game / (game + draw) : 0.0;
                found = true;
            }
        }
        child.Wait(std::chrono::seconds(10));
        if (!found) {
            state.SkipWithError("the demo printed no measurement");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_RenderDemoScene_Xvfb)->Iterations(1)->Unit(benchmark::kMillisecond);
