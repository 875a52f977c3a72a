// The run's balance, measured with the autopilot: many whole runs of the real gameplay scene,
// headless, one per seed, with the tutorial already done. For the avoid policy (the autopilot's
// best play) it reports the median run length, the share of the run flown at the multiplier's
// top value x7, and how the runs ended (heat, hearts, wall); for the idle policy (no touch at
// all) the longest run. One line per run goes to stderr.
//
//   build/bench --benchmark_filter=Balance
//   ORVAN_BALANCE_SEEDS=10 ORVAN_BALANCE_FIRST_SEED=100 build/bench --benchmark_filter=Balance
//
// With ORVAN_BALANCE_DEBUG set, every heart lost is reported with what was near the ship
// (obstacles, bullets, the rival).
//
// Runs are capped at kCapSeconds of play; a run still alive then counts as that long.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "content/RunSeed.h"
#include "content/Scenes.h"
#include "engine/headless/Harness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kCapSeconds = 900.0;

enum class End { Heat, Hearts, Wall, Cap };

const char* EndName(End end) {
    switch (end) {
        case End::Heat:
            return "heat";
        case End::Hearts:
            return "hearts";
        case End::Wall:
            return "wall";
        case End::Cap:
            return "cap";
    }
    return "?";
}

struct RunResult {
    double seconds = 0.0;
    double secondsAtTop = 0.0;
    End end = End::Cap;
    int score = 0;
    int nearMisses = 0;
};

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

RunResult PlayOne(int32_t seed, game::AutopilotPolicy policy) {
    engine::Screen::Set(1080, 1920);
    engine::testing::Harness h;
    game::content::RunSeed::Set(seed);
    engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
    // As in the game: the app-wide managers first (they outlive their scene), then the run.
    h.SetScenes(game::content::Scenes::BuildList());
    h.BuildScene([] { game::content::BuildAppManagers(); }, "Loading", 1);
    h.LoadScene(4);
    // The autopilot's own cap (steering into the wall) lies past the measuring cap.
    game::Autopilot::Attach(policy, static_cast<float>(kCapSeconds + 60.0));
    RunResult r;
    const int frames = static_cast<int>(kCapSeconds / kFrame);
    const bool debug = std::getenv("ORVAN_BALANCE_DEBUG") != nullptr;
    int nearMisses = 0;
    for (int f = 0; f < frames; ++f) {
        game::PlayableSpaceship* ship = game::PlayableSpaceship::Instance.get();
        if (!ship) break;
        if (ship->isDead()) {
            r.end = ship->burnOut >= game::BaseSpaceship::kMaxBurnOut ? End::Heat
                    : ship->heart <= 0                                ? End::Hearts
                                                                      : End::Wall;
            break;
        }
        nearMisses = std::max(nearMisses, ship->nearMiss);
        const int heartsBefore = ship->heart;
        h.Step(1);
        if (debug && ship->heart < heartsBefore) {
            const glm::vec3 p = ship->transform().position();
            std::fprintf(stderr, "  hit at %.1f s: ship x %.0f speed %.0f\n", r.seconds, p.x,
                         ship->currentSpaceshipSpeed);
            for (engine::Collider* c : engine::Physics::OverlapSphere(p, 400.f))
                if (c->tag() == "Obstacle" || c->tag() == "Bullet" || c->tag() == "AI")
                    std::fprintf(stderr, "    %s at %.0f %.0f %.0f size %.0f\n",
                                 c->gameObject().name().c_str(), c->bounds().center.x,
                                 c->bounds().center.y, c->bounds().center.z,
                                 c->bounds().size().x);
        }
        r.seconds += kFrame;
        if (const game::ScoreManager* keeper = game::ScoreManager::Instance.get();
            keeper && keeper->scoreMultiplier >= game::ScoreManager::kMaxScoreMultiplier)
            r.secondsAtTop += kFrame;
    }
    if (const game::ScoreManager* keeper = game::ScoreManager::Instance.get())
        r.score = static_cast<int>(keeper->score);
    r.nearMisses = nearMisses;
    game::content::RunSeed::Clear();
    game::GameTime::SetGameplaySpeed(0.f);
    game::GameplayManager::hasLastRun = false;
    game::GameplayManager::lastRun = {};
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_Balance(benchmark::State& state) {
    const auto policy = static_cast<game::AutopilotPolicy>(state.range(0));
    const int seeds = EnvInt("ORVAN_BALANCE_SEEDS", 50);
    const int first = EnvInt("ORVAN_BALANCE_FIRST_SEED", 1);
    const char* policyName = policy == game::AutopilotPolicy::Avoid ? "avoid" : "idle";
    for (auto _ : state) {
        std::vector<double> lengths;
        double flown = 0.0;
        double atTop = 0.0;
        int ends[4] = {0, 0, 0, 0};
        for (int i = 0; i < seeds; ++i) {
            const RunResult r = PlayOne(first + i, policy);
            lengths.push_back(r.seconds);
            flown += r.seconds;
            atTop += r.secondsAtTop;
            ++ends[static_cast<int>(r.end)];
            std::fprintf(stderr,
                         "%s seed %d: %.1f s, %.0f%% at x7, ended by %s, score %d, near misses "
                         "%d\n",
                         policyName, first + i, r.seconds,
                         r.seconds > 0 ? 100.0 * r.secondsAtTop / r.seconds : 0.0,
                         EndName(r.end), r.score, r.nearMisses);
        }
        const double n = std::max(1, seeds);
        state.counters["runs"] = seeds;
        state.counters["median_s"] = Median(lengths);
        state.counters["min_s"] = *std::min_element(lengths.begin(), lengths.end());
        state.counters["max_s"] = *std::max_element(lengths.begin(), lengths.end());
        state.counters["x7_share"] = flown > 0 ? atTop / flown : 0.0;
        state.counters["heat_ends"] = ends[static_cast<int>(End::Heat)] / n;
        state.counters["heart_ends"] = ends[static_cast<int>(End::Hearts)] / n;
        state.counters["wall_ends"] = ends[static_cast<int>(End::Wall)] / n;
        state.counters["capped"] = ends[static_cast<int>(End::Cap)] / n;
    }
}
BENCHMARK(BM_Balance)
    ->ArgName("policy")
    ->Arg(static_cast<int>(game::AutopilotPolicy::Avoid))
    ->Arg(static_cast<int>(game::AutopilotPolicy::Idle))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
