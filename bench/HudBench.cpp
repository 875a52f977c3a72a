// What the HUD costs to draw.
//
// BM_HudDraw_ShapesVsSprites_Xvfb: the demo program's HUD (bar, score, countdown ring, toggle,
// slider, input field, list of eight rows, button; orvan_sdl_demo) drawn in a 540 x 960 window
// under Xvfb with Mesa's software GL, once as plain coloured rectangles and once with the game's
// sprites (sliced panels and rows, the radial ring, toggles, slider art), 300 frames each after
// warm-up. Reported: draw_ms of each (scene, widgets and swap per frame) and sprites_vs_shapes,
// their ratio (the goal: at most 1.2).
//
// BM_TextLayout_*: the HUD's labels laid out through the renderer's layout cache, once per
// "frame". With unchanged strings nothing is laid out again and nothing is allocated
// (allocs_per_frame 0); a score that changes every frame lays out only that label.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "content/ui/Kit.h"
#include "engine/headless/Harness.h"
#include "engine/ui/TextLayout.h"
#include "integration/ChildProcess.h"

namespace {

constexpr int kFrames = 300;

/// draw_ms of one demo run, or a negative value when it measured nothing.
double DemoDrawMs(bool sprites, std::string& error) {
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = "xvfb-run";
    launch.args = {"-a",      "-s",       "-screen 0 1280x1024x24",   ORVAN_SDL_DEMO,
                   "--bench", "--frames", std::to_string(kFrames + 10)};
    if (sprites) launch.args.push_back("--sprites");
    launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
    launch.quietStderr = true;
    if (!child.Start(launch)) {
        error = child.Error();
        return -1.0;
    }
    double result = -1.0;
    for (const auto& line : child.ReadAllLines(std::chrono::seconds(120))) {
        std::istringstream in(line);
        std::string tag, k1, k2, k3, k4;
        int frames = 0;
        double fps = 0, game = 0, draw = 0;
        if (in >> tag >> k1 >> frames >> k2 >> fps >> k3 >> game >> k4 >> draw && tag == "bench")
            result = draw;
    }
    child.Wait(std::chrono::seconds(10));
    if (result < 0) error = "the demo printed no measurement";
    return result;
}

void BM_HudDraw_ShapesVsSprites_Xvfb(benchmark::State& state) {
    if (!integration::OnPath("xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state) {
        std::string error;
        const double shapes = DemoDrawMs(false, error);
        const double sprites = shapes < 0 ? -1.0 : DemoDrawMs(true, error);
        if (shapes < 0 || sprites < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["draw_ms_shapes"] = shapes;
        state.counters["draw_ms_sprites"] = sprites;
        state.counters["sprites_vs_shapes"] = sprites / shapes;
    }
}

/// The HUD's labels at their longest, built with the kit.
struct HudLabels {
    engine::testing::Harness harness;
    std::vector<engine::Label*> labels;
    HudLabels() {
        harness.BuildScene([this] {
            using namespace game::ui;
            ScreenCanvas canvas = MakeScreenCanvas("HUDCanvas");
            labels.push_back(&AddLabel(canvas.safeArea, "lbl_score",
                                       Place::At(anchor::kTop, {900.f, 130.f}, {0.f, -232.f}),
                                       text::Title(), "9999999"));
            labels.push_back(&AddLabel(canvas.safeArea, "lbl_heat",
                                       Place::At(anchor::kTopLeft, {240.f, 60.f}, {472.f, -136.f}),
                                       TextStyle{}.Size(44.f).Bold(), "100.00%"));
            labels.push_back(&AddLabel(canvas.safeArea, "lbl_scoreMultiplier",
                                       Place::At(anchor::kTop, {124.f, 100.f}, {0.f, -430.f}),
                                       text::Heading(), "x7"));
            labels.push_back(&AddLabel(
                canvas.safeArea, "lbl_tutorial", Place::At(anchor::kCentre, {824.f, 208.f}),
                text::Body(), "Fly close past an obstacle without touching it: a near miss."));
        });
    }
};

void LayOutAll(engine::TextLayoutCache& cache, const std::vector<engine::Label*>& labels) {
    for (engine::Label* l : labels) {
        const glm::vec2 size = l->rectTransform()->rect().size();
        benchmark::DoNotOptimize(cache.Get(*l, size, 1.f).glyphs.data());
    }
    cache.EndFrame();
}

void BM_TextLayout_UnchangedHud(benchmark::State& state) {
    HudLabels hud;
    engine::TextLayoutCache cache;
    LayOutAll(cache, hud.labels);  // warm-up: the first layout of each label
    const uint64_t layoutsBefore = cache.layoutsDone();
    const bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        LayOutAll(cache, hud.labels);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    state.counters["layouts_per_frame"] =
        static_cast<double>(cache.layoutsDone() - layoutsBefore) / static_cast<double>(frames);
}

void BM_TextLayout_ScoreChangesEveryFrame(benchmark::State& state) {
    HudLabels hud;
    engine::TextLayoutCache cache;
    LayOutAll(cache, hud.labels);
    int score = 1000000;
    for (auto _ : state) {
        hud.labels[0]->SetText(std::to_string(++score));
        LayOutAll(cache, hud.labels);
    }
}

}  // namespace

BENCHMARK(BM_HudDraw_ShapesVsSprites_Xvfb)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLayout_UnchangedHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayout_ScoreChangesEveryFrame)->Unit(benchmark::kMicrosecond);
