// What the leaderboard page costs per frame with a ranking of 1,000 entries.
//
// BM_Leaderboard1000_OpenScrollClose: the page as the main menu builds it, against a scripted
// socket server: open it (the request goes out), the reply of 1,000 ranking entries arrives,
// a finger swipes the list from top to bottom (repeated swipes, about one row per frame), the
// list jumps back to the top, and the page closes. Each frame is timed as the engine's frame
// plus the renderer's walk over what it draws (every drawn rectangle placed, its clip found,
// every label's text laid out through the layout cache), without GL.
//
// Reported, over the frames from the opening on: max_frame_ms (the goal: under 16), mean_frame_ms,
// max_open_ms (the frame in which the reply's rows appear), max_close_ms, allocs_per_scroll_frame
// (heap allocations per frame while scrolling, the harness's log capture of the rows' debug lines
// included), rows_built (row objects made in the whole session) and frames.
//
// pooled:1 is the page as the game builds it; pooled:0 is the same page with its scroll list
// not handed to the screen, so every entry gets a row of its own: what the pool saves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "AllocCounter.h"
#include "content/LeaderboardPage.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace {

constexpr int kEntries = 1000;
constexpr float kSwipePerFrame = 140.f;

/// The renderer's per-frame work on the widgets, short of issuing draw calls.
void DrawWalk(engine::TextLayoutCache& text) {
    engine::RectTransform::LayoutPass pass;
    for (engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder()) {
        engine::RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const engine::Rect r = rt->ScreenRect();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(engine::RectMask2D::ClipRect(g->gameObject()));
        if (auto* label = dynamic_cast<engine::Label*>(g))
            benchmark::DoNotOptimize(text.Get(*label, r.size(), 1.f).glyphs.data());
    }
    text.EndFrame();
}

struct FrameStats {
    double maxMs = 0.0;
    double totalMs = 0.0;
    int64_t frames = 0;
    void Add(double ms) {
        maxMs = std::max(maxMs, ms);
        totalMs += ms;
        ++frames;
    }
};

void BM_Leaderboard1000_OpenScrollClose(benchmark::State& state) {
    const bool pooled = state.range(0) != 0;
    FrameStats all;
    double maxOpen = 0.0;
    double maxClose = 0.0;
    uint64_t scrollAllocs = 0;
    int64_t scrollFrames = 0;
    size_t rowsBuilt = 0;
    for (auto _ : state) {
        engine::testing::Harness h;
        content_testing::LeaderboardPage page(h);
        engine::ScrollRect& scroll = page.scroll();
        if (!pooled) page.board->_scrollView.reset();
        engine::TextLayoutCache text;
        bool warm = false;
        const auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            h.Step(1);
            DrawWalk(text);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            if (warm) all.Add(took.count());
            return took.count();
        };
        // The menu's first frames lay out its text for the first time: not the page's cost.
        for (int i = 0; i < 10; ++i) frame();
        warm = true;

        page.Open();
        maxOpen = std::max(maxOpen, frame());
        page.Answer(content_testing::LeaderboardPage::Reply(kEntries, kEntries / 2));
        for (int i = 0; i < 3; ++i) maxOpen = std::max(maxOpen, frame());
        size_t built = page.board->_listofLeaderboard.size();

        // Swipes from the bottom of the view to its top until the last entry is in view.
        engine::EventSystem& events = engine::EventSystem::Current();
        const engine::Rect view =
            scroll.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const float x = view.x + view.width / 2.f;
        const auto atEnd = [&] { return scroll.verticalNormalizedPosition() <= 0.f; };
        while (!atEnd()) {
            float y = view.y + 20.f;
            events.PointerDown(1, {x, y});
            while (y + kSwipePerFrame < view.y + view.height - 20.f && !atEnd()) {
                y += kSwipePerFrame;
                events.PointerMove(1, {x, y});
                const bench::AllocationScope allocations;
                frame();
                scrollAllocs += allocations.Count();
                ++scrollFrames;
            }
            events.PointerUp(1, {x, y});
            if (scrollFrames > 20000) {
                state.SkipWithError("the list never reached its end");
                return;
            }
        }
        scroll.SetVerticalNormalizedPosition(1.f);
        frame();
        built = std::max(built, page.board->_listofLeaderboard.size());
        rowsBuilt = std::max(rowsBuilt, built);

        page.Close();
        for (int i = 0; i < 3; ++i) maxClose = std::max(maxClose, frame());
    }
    state.counters["max_frame_ms"] = all.maxMs;
    state.counters["mean_frame_ms"] =
        all.totalMs / static_cast<double>(std::max<int64_t>(all.frames, 1));
    state.counters["max_open_ms"] = maxOpen;
    state.counters["max_close_ms"] = maxClose;
    state.counters["allocs_per_scroll_frame"] =
        static_cast<double>(scrollAllocs) / static_cast<double>(std::max<int64_t>(scrollFrames, 1));
    state.counters["rows_built"] = static_cast<double>(rowsBuilt);
    state.counters["frames"] = static_cast<double>(all.frames);
}

}  // namespace

BENCHMARK(BM_Leaderboard1000_OpenScrollClose)
    ->ArgName("pooled")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
