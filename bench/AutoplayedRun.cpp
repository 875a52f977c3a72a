/*
 * Sets up screen, log level, saved settings and seed before the scene is built, then steps the run
 * frame by frame and returns its figures. The clocks start only after the build, the afterBuild
 * hook and the autopilot's attachment, so none of these count towards the times.
 */
#include "AutoplayedRun.h"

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

namespace bench {

namespace {
// Counts only the calling thread's time, so both readings of a span must come from the same
// thread.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
}  // namespace

AutoplayedRunFigures PlayAutoplayedRun(const AutoplayedRunSetup& setup) {
    engine::Screen::Set(1080, 1920);
    engine::testing::Harness h;
    if (setup.logLevel) h.log().SetMinLevel(*setup.logLevel);
    if (setup.tutorialCompleted)
        engine::PlayerPrefs::SetInt(game::GameVariables::tutorialCompleted, 1);
    if (setup.courseSeed) game::content::RunSeed::Set(*setup.courseSeed);
    h.BuildScene([] {
        game::content::BuildAppManagers();
        game::content::BuildGameplayScene();
    });
    if (setup.afterBuild) setup.afterBuild();
    game::Autopilot::Attach(game::AutopilotPolicy::Avoid);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    int frames = 0;
    uint64_t allocations = 0;
    int measured = 0;
    constexpr int kWarmUp = 600;
    // 54,000 frames, which is 15 minutes at 60 per second.
    while (frames < 60 * 60 * 15) {
        // Fetched anew each pass because a step may remove the ship; a null instance ends the run
        // just as death does.
        game::PlayableSpaceship* ship = game::PlayableSpaceship::Instance.get();
        if (!ship || ship->isDead()) break;
        const uint64_t before = AllocationCount();
        h.Step(1);
        // Steps 0 to 599 are left out, so a run of 1,000 frames averages its allocations over 400.
        if (frames >= kWarmUp) {
            allocations += AllocationCount() - before;
            ++measured;
        }
        ++frames;
    }
    AutoplayedRunFigures figures;
    // Unlike the allocations, both times include the warm-up frames, matching the full frame
    // count.
    figures.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    figures.frames = frames;
    figures.allocsPerFrame = measured ? double(allocations) / measured : 0.0;
    // Static game state outlives the local harness, so it is reset here for whatever runs next in
    // the process.
    game::GameTime::SetGameplaySpeed(0.f);
    game::GameplayManager::hasLastRun = false;
    return figures;
}

}  // namespace bench
