// What the widget layer costs a frame of the run, with the gameplay HUD and the tutorial canvas
// open (the gameplay scene with the app-wide managers, headless at 1080 x 1920, after two
// seconds of frames so that the HUD has opened and settled).
//
// BM_HudLayout_Unchanged: the once-a-frame layout of every canvas when no widget changed.
// BM_HudLayout_ScoreMoves: the same while one label moves every frame (its layout alone).
// BM_HudPointerOverWidget: the touch reader's question for a finger held down over the playing
// field (nothing hit), asked with the hierarchy unchanged.
// BM_HudPointerOverWidget_AfterToggle: the same right after a heart of the HUD was hidden or
// shown again, so that the draw order is collected again each time.
// Reported: the time per frame, and the rectangles, the graphics drawn and the raycast targets.

#include <benchmark/benchmark.h>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"

namespace {

/// The gameplay scene with its HUD open, held still between measurements.
struct OpenHud {
    engine::testing::Harness harness;
    OpenHud() {
        engine::Screen::Set(1080, 1920);
        harness.log().SetMinLevel(engine::log::Level::Info);
        engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
        harness.BuildScene([] {
            game::content::BuildAppManagers();
            game::content::BuildGameplayScene();
        });
        harness.Step(120);
    }
    ~OpenHud() {
        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
    }
    OpenHud(const OpenHud&) = delete;
    OpenHud& operator=(const OpenHud&) = delete;

    void Report(benchmark::State& state) const {
        state.counters["rects"] =
            static_cast<double>(engine::FindObjectsOfType<engine::RectTransform>().size());
        int targets = 0;
        const std::vector<engine::Graphic*>& drawn = engine::Canvas::GraphicsInDrawOrder();
        for (const engine::Graphic* g : drawn) targets += g->raycastTarget() ? 1 : 0;
        state.counters["graphics"] = static_cast<double>(drawn.size());
        state.counters["raycast_targets"] = targets;
    }
};

/// A point of the playing field that no widget covers: where a steering finger rests.
constexpr glm::vec2 kPlayfield{540.f, 700.f};
constexpr int kFinger = 0;

void BM_HudLayout_Unchanged(benchmark::State& state) {
    OpenHud hud;
    engine::Canvas::UpdateAllLayouts();
    for (auto _ : state) engine::Canvas::UpdateAllLayouts();
    hud.Report(state);
}
BENCHMARK(BM_HudLayout_Unchanged);

void BM_HudLayout_ScoreMoves(benchmark::State& state) {
    OpenHud hud;
    engine::GameObject* score = engine::Find("lbl_score");
    auto* rect = score ? score->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        state.SkipWithError("the HUD has no lbl_score");
        return;
    }
    const glm::vec2 home = rect->anchoredPosition();
    float offset = 0.f;
    for (auto _ : state) {
        offset = offset == 0.f ? 1.f : 0.f;
        rect->SetAnchoredPosition(home + glm::vec2(offset, 0.f));
        engine::Canvas::UpdateAllLayouts();
    }
    hud.Report(state);
}
BENCHMARK(BM_HudLayout_ScoreMoves);

void BM_HudPointerOverWidget(benchmark::State& state) {
    OpenHud hud;
    engine::EventSystem& events = engine::EventSystem::Current();
    events.PointerDown(kFinger, kPlayfield);
    if (events.IsPointerOverGameObject(kFinger)) {
        state.SkipWithError("a widget covers the playing field");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(events.IsPointerOverGameObject(kFinger));
    events.PointerUp(kFinger, kPlayfield);
    hud.Report(state);
}
BENCHMARK(BM_HudPointerOverWidget);

void BM_HudPointerOverWidget_AfterToggle(benchmark::State& state) {
    OpenHud hud;
    engine::GameObject* heart = engine::Find("PlayerUIHeart");
    if (!heart) {
        state.SkipWithError("the HUD has no PlayerUIHeart");
        return;
    }
    engine::EventSystem& events = engine::EventSystem::Current();
    events.PointerDown(kFinger, kPlayfield);
    for (auto _ : state) {
        heart->SetActive(!heart->activeSelf());
        benchmark::DoNotOptimize(events.IsPointerOverGameObject(kFinger));
    }
    heart->SetActive(true);
    events.PointerUp(kFinger, kPlayfield);
    hud.Report(state);
}
BENCHMARK(BM_HudPointerOverWidget_AfterToggle);

}  // namespace
