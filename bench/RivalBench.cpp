// The rival's share of a frame. BM_RivalFrame: the rival alone beside a player ship, its graph
// and state machine ticking every frame among a field of obstacles and pick-ups that its two
// sphere queries find (nothing is collected or hit: the field stays put), after a second of
// warm-up: wall time and heap allocations per frame; argument 0 the whole rival, 1 without its
// graph, 2 with the rival switched off (the harness's own frame). BM_RunWithAndWithoutRival: the
// whole autoplayed run of the gameplay scene (as BM_WholeRun), with the rival (1) and with the
// rival switched off before its first frame (0), so the two allocation figures show what the rival
// adds to a real frame.

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "AutoplayedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/ships/NonPlayableSpaceship.h"
#include "gameplay/ships/RivalTestSupport.h"

namespace {

void BM_RivalFrame(benchmark::State& state) {
    engine::log::SetMinLevel(engine::log::Level::Warning);
    rival_test::RivalSceneOptions options;
    const int mode = static_cast<int>(state.range(0));
    options.graph = mode != 1;
    rival_test::RivalScene scene(options);
    if (mode == 2) scene.rival->gameObject().SetActive(false);
    // Things the queries find, out of reach of the rival's trigger (which never moves them).
    const char* tags[] = {"Obstacle", "C_Heart", "C_Bullet", "C_Star", "C_Jala"};
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& go = engine::GameObject::Create(tags[i % 5]);
        go.SetTag(tags[i % 5]);
        go.transform().SetPosition({-600.f + 60.f * static_cast<float>(i), 300.f, 400.f});
        go.AddComponent<engine::SphereCollider>().radius = 20.f;
    }
    scene.rival->canIncreaseBurnOut = false;
    // A wide lane: the boundary rule's debug line would be kept by the harness's log capture
    // (which a real run does not have) and counted as the rival's allocations.
    scene.rival->minMaxDistance = 5000.f;
    scene.h.Step(60);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        scene.h.Step(1);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["rival_dead"] = scene.rival->isDead() ? 1 : 0;
    state.counters["captured_lines_per_frame"] =
        frames ? double(scene.h.log().Entries().size()) / double(frames) : 0.0;
    engine::log::SetMinLevel(engine::log::Level::Info);
}
BENCHMARK(BM_RivalFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RunWithAndWithoutRival(benchmark::State& state) {
    const bool withRival = state.range(0) != 0;
    for (auto _ : state) {
        bench::AutoplayedRunSetup setup;
        if (!withRival) {
            setup.afterBuild = [] {
                if (game::NonPlayableSpaceship* rival =
                        engine::FindObjectOfType<game::NonPlayableSpaceship>())
                    rival->gameObject().SetActive(false);
            };
        }
        const bench::AutoplayedRunFigures run = bench::PlayAutoplayedRun(setup);
        state.counters["frames"] = run.frames;
        state.counters["frames_per_wall_s"] = run.framesPerWallSecond();
        state.counters["allocs_per_frame"] = run.allocsPerFrame;
    }
}
BENCHMARK(BM_RunWithAndWithoutRival)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
