// The rival's share of a frame. BM_RivalFrame: the rival alone beside a player ship, its graph
// and state machine ticking every frame among a field of obstacles and pick-ups that its two
// sphere queries find (nothing is collected or hit: the field stays put), after a second of
// warm-up: wall time and heap allocations per frame; argument 0 the whole rival, 1 without its
// graph, 2 with the rival switched off (the harness's own frame). BM_RunWithAndWithoutRival: the
// whole autoplayed run of the gameplay scene (as BM_WholeRun), with the rival (1) and with the
// rival switched off before its first frame (0), so the two allocation figures show what the rival
// adds to a real frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocCounter.h"
#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/ships/NonPlayableSpaceship.h"
#include "gameplay/ships/PlayableSpaceship.h"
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
        engine::Screen::Set(1080, 1920);
        engine::testing::Harness h;
        engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
        h.BuildScene([] {
            game::content::BuildAppManagers();
            game::content::BuildGameplayScene();
        });
        if (!withRival) {
            if (game::NonPlayableSpaceship* rival =
                    engine::FindObjectOfType<game::NonPlayableSpaceship>())
                rival->gameObject().SetActive(false);
        }
        game::Autopilot::Attach(game::AutopilotPolicy::Avoid);
        const auto start = std::chrono::steady_clock::now();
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
        state.counters["frames"] = frames;
        state.counters["frames_per_wall_s"] = wall > 0 ? frames / wall : 0.0;
        state.counters["allocs_per_frame"] = measured ? double(allocations) / measured : 0.0;
        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
    }
}
BENCHMARK(BM_RunWithAndWithoutRival)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
