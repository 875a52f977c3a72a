#include "engine/util/Random.h"

#include <algorithm>
#include <chrono>

// Keep a*b+c as two rounded operations so the float draws match on every compiler and CPU
// (clang would otherwise fuse them into one instruction on targets that have it).
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace engine {
namespace {

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads a small seed over all 128 bits of state, so seeds 0, 1, 2... give
// unrelated sequences.
constexpr uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Random::State SeedState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    Random::State s;
    s.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
               static_cast<uint32_t>(b >> 32)};
    if ((s.words[0] | s.words[1] | s.words[2] | s.words[3]) == 0) s.words[0] = 1;
    return s;
}

constinit Random::State g_state = SeedState(Random::kDefaultSeed);

}  // namespace

void Random::InitState(uint32_t seed) {
    g_state = SeedState(seed);
}

uint32_t Random::SeedFromClock() {
    uint64_t x = static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1;
    const uint64_t mixed = SplitMix64(x);
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    const auto& w = state.words;
    g_state = (w[0] | w[1] | w[2] | w[3]) == 0 ? SeedState(kDefaultSeed) : state;
}

// xoshiro128**: 128 bits of state, period 2^128 - 1, passes the usual statistical batteries.
uint32_t Random::NextUInt() {
    auto& s = g_state.words;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

namespace {

// A uniform integer in [0, span) from the shared stream: multiply-and-shift, rejecting the few
// draws that would favour low values.
uint32_t Below(uint32_t span) {
    uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(Random::NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

constexpr uint32_t kUnitSteps = 1u << 24;

}  // namespace

float Random::value() {
    // k / 2^24 for k uniform in [0, 2^24]: both ends reachable, and multiplying by a power of
    // two is exact, so no compiler setting can change the result.
    return static_cast<float>(Below(kUnitSteps + 1)) * (1.0f / static_cast<float>(kUnitSteps));
}

float Random::Range(float min, float max) {
    const float t = value();
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;
    // In double so that a span like [-FLT_MAX, FLT_MAX] does not overflow.
    const double from = min;
    const double span = static_cast<double>(max) - from;
    const double offset = span * static_cast<double>(t);
    const float result = static_cast<float>(from + offset);
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    if (result < lo) return lo;
    if (result > hi) return hi;
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span =
        static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        // Squares of floats are exact in double, so the test cannot depend on rounding.
        const double xx = static_cast<double>(x) * x;
        const double yy = static_cast<double>(y) * y;
        const double zz = static_cast<double>(z) * z;
        if (xx + yy + zz <= 1.0) return {x, y, z};
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const double xx = static_cast<double>(x) * x;
        const double yy = static_cast<double>(y) * y;
        if (xx + yy <= 1.0) return {x, y};
    }
}

}  // namespace engine
