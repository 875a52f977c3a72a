#pragma once
// One autoplayed run of the gameplay scene (with the app-wide managers), headless in a fresh
// harness at 1080 x 1920: the autopilot avoids until the ship dies or 15 minutes of frames have
// passed. What the benchmarks of whole runs measure: frames, wall time and heap allocations per
// frame after a warm-up of 600 frames. The saves at the end find no back end and fail at once,
// which does not change the run itself.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/util/Log.h"

namespace bench {

struct AutoplayedRunSetup {
    /// False: the run opens with the tutorial.
    bool tutorialCompleted = true;
    /// Log lines below this level are not kept, nor built where the game asks first. Info by
    /// default, what the game's console shows: the harness's capture of every line is a test's
    /// tool that a real run does not have. Unset, the harness keeps every line.
    std::optional<engine::log::Level> logLevel = engine::log::Level::Info;
    /// The course's seed; unset, the course the harness gives.
    std::optional<int32_t> courseSeed;
    /// Called once the scene is built, before its first frame.
    std::function<void()> afterBuild;
};

struct AutoplayedRunFigures {
    int frames = 0;
    double wallSeconds = 0.0;
    /// The frame thread's processor time, which a machine busy with other work changes much less
    /// than the wall-clock time.
    double cpuSeconds = 0.0;
    /// Heap allocations per frame after the warm-up (0 for a run shorter than it).
    double allocsPerFrame = 0.0;
    double framesPerWallSecond() const { return wallSeconds > 0 ? frames / wallSeconds : 0.0; }
    double framesPerCpuSecond() const { return cpuSeconds > 0 ? frames / cpuSeconds : 0.0; }
};

AutoplayedRunFigures PlayAutoplayedRun(const AutoplayedRunSetup& setup);

}  // namespace bench
