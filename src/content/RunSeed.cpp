/*
 * Picks the seed of a run and spreads it over the grid layers. ForNextRun prefers the seed stored
 * by Set and remembers its pick for Last; Apply works only from its argument and leaves the stored
 * seeds alone.
 */
#include "content/RunSeed.h"

#include <string>

#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace game::content {

namespace {

std::optional<int32_t> g_fixed;
std::optional<int32_t> g_last;

}  // namespace

void RunSeed::Set(int32_t seed) {
    g_fixed = seed;
}

void RunSeed::Clear() {
    g_fixed.reset();
}

int32_t RunSeed::ForNextRun() {
    const int32_t seed =
        g_fixed ? *g_fixed : static_cast<int32_t>(engine::Random::SeedFromClock());
    g_last = seed;
    engine::log::Info("Run seed: " + std::to_string(seed));
    return seed;
}

std::optional<int32_t> RunSeed::Last() {
    return g_last;
}

void RunSeed::Apply(WorldData& world, int32_t seed) {
    // Wrapping arithmetic on the unsigned value: any seed, INT32_MAX included, gives five.
    const auto layerSeed = [seed](uint32_t layer) {
        return static_cast<int32_t>(static_cast<uint32_t>(seed) + layer);
    };
    // A run seed of 100 gives the layers 100 to 104.
    world.levelLayout.randomSeed = layerSeed(0);
    world.collectibles.randomSeed = layerSeed(1);
    world.obstaclesPattern.randomSeed = layerSeed(2);
    world.obstaclesRandom.randomSeed = layerSeed(3);
    world.obstaclesChunk.randomSeed = layerSeed(4);
}

}  // namespace game::content
