#pragma once
// The seed of each run's course. The grid layers seed the shared generator when they wake, so
// the seeds they carry decide the whole course: the gameplay scene gives every layer a seed
// drawn from the run's seed. A run's seed is the one set (the binary's --seed), or else a new
// one from the clock for every run, so that no two runs are the same course. Each run logs
// "Run seed: N"; the same seed and the same input play the same run again.

#include <cstdint>
#include <optional>

#include "content/world/WorldData.h"

namespace game::content {

struct RunSeed {
    /// Every later run uses `seed`.
    static void Set(int32_t seed);
    /// Later runs take a new seed from the clock each (the default).
    static void Clear();
    /// The seed of the run about to be built: the one set, or a new one from the clock. Logged.
    static int32_t ForNextRun();
    /// The seed of the last run built, if any.
    static std::optional<int32_t> Last();
    /// Gives the layers of `world` their seeds for a run of `seed`: one seed per layer, so
    /// layers that wake at different times do not replay one another's draws.
    static void Apply(WorldData& world, int32_t seed);
};

}  // namespace game::content
