#pragma once
// The game's one shared random generator. Every random choice in the engine and the game draws
// from here, so seeding it once makes a whole run repeatable. The sequence is our own
// (xoshiro128** seeded through SplitMix64, integer-only, with our own float mapping), so a seed
// gives the same draws on every compiler, standard library and CPU.
//
// Frame thread only: there is no lock, like the rest of the game logic.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    /// The generator's complete state; save it with GetState() and put it back with SetState()
    /// to replay the same draws.
    struct State {
        std::array<uint32_t, 4> words{};
        friend bool operator==(const State&, const State&) = default;
    };

    /// The seed the generator starts from when the process starts, so an unseeded run is
    /// repeatable too.
    static constexpr uint32_t kDefaultSeed = 0;

    /// Restarts the sequence from `seed`. The same seed always gives the same sequence.
    static void InitState(uint32_t seed);

    /// A seed taken from the wall clock (and the process's monotonic clock), for a run that
    /// should differ from the last one. It does not touch the generator.
    static uint32_t SeedFromClock();

    static State GetState();
    /// Puts back a saved state. An all-zero state (which the generator cannot leave) is replaced
    /// by the state of kDefaultSeed.
    static void SetState(const State& state);

    /// The next raw 32 bits; every other draw is built on it.
    static uint32_t NextUInt();

    /// Uniform over the 2^24 + 1 values k / 2^24 of [0, 1], both ends included. Usually one
    /// NextUInt(); very rarely a draw is rejected and another taken.
    static float value();

    /// Uniform in [min, max], both ends included. Swapped bounds are allowed and give the same
    /// interval; min == max returns min. Draws as value() does.
    static float Range(float min, float max);

    /// Uniform integer in [min, maxExclusive), without modulo bias (usually one NextUInt()). An
    /// empty range (maxExclusive <= min) returns min and consumes no draw.
    static int Range(int min, int maxExclusive);

    /// A uniform point inside or on the sphere of radius 1 (rejection sampling: x, then y,
    /// then z, each Range(-1, 1), until the point lies within the sphere).
    static glm::vec3 insideUnitSphere();

    /// A uniform point inside or on the circle of radius 1 (as insideUnitSphere, x then y).
    static glm::vec2 insideUnitCircle();

private:
    Random() = delete;
};

}  // namespace engine
