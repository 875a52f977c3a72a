#include "engine/util/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

// Keep a*b+c as two rounded operations so the noise matches on every compiler and CPU.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace engine::Mathf {
namespace {

// A shuffle of 0..255 by a fixed seed, written twice so that lookups of index + 1 need no wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint64_t x = 0x0F1A2B3C4D5E6F70ull;
    for (int i = 255; i > 0; --i) {
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the lattice points.
double Fade(double t) {
    const double inner = t * 6.0 - 15.0;
    const double poly = t * inner + 10.0;
    return t * t * t * poly;
}

double Lerp(double t, double a, double b) {
    const double step = t * (b - a);
    return a + step;
}

// Eight gradients: the four diagonals (±1, ±1) and the four axes.
double Grad(uint8_t hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell index modulo 256, for any finite coordinate (no int overflow for huge ones).
int Cell(double floored) {
    int c = static_cast<int>(std::fmod(floored, 256.0));
    if (c < 0) c += 256;
    return c;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    const double dx = static_cast<double>(x) - fx;
    const double dy = static_cast<double>(y) - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);

    const uint8_t aa = kPerm[kPerm[xi] + yi];
    const uint8_t ab = kPerm[kPerm[xi] + yi + 1];
    const uint8_t ba = kPerm[kPerm[xi + 1] + yi];
    const uint8_t bb = kPerm[kPerm[xi + 1] + yi + 1];

    const double bottom = Lerp(u, Grad(aa, dx, dy), Grad(ba, dx - 1.0, dy));
    const double top = Lerp(u, Grad(ab, dx, dy - 1.0), Grad(bb, dx - 1.0, dy - 1.0));
    const double n = Lerp(v, bottom, top);

    const double mapped = n * 0.5 + 0.5;
    if (mapped <= 0.0) return 0.0f;
    if (mapped >= 1.0) return 1.0f;
    return static_cast<float>(mapped);
}

}  // namespace engine::Mathf
