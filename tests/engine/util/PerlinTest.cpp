#include "engine/util/Perlin.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using engine::Mathf::PerlinNoise;

struct NoiseCase {
    float x;
    float y;
    float expected;
};

// Committed once from this implementation: placement of pick-ups and obstacles depends on these
// values, so a change here moves objects in every seeded run.
TEST(PerlinTest, CommittedValues) {
    const NoiseCase cases[] = {
        {0.5f, 0.5f, 0.4375f},       {1.25f, 3.75f, 0.372776031f},    {10.1f, -7.3f, 0.482284248f},
        {-0.3f, 0.8f, 0.405786395f}, {123.456f, 78.9f, 0.235472217f}, {0.05f, 0.05f, 0.524392009f},
        {3.3f, 2.2f, 0.617258728f},  {255.5f, 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(PerlinNoise(c.x, c.y), c.expected);
    }
}

TEST(PerlinTest, LatticePointsGiveOneHalf) {
    const float points[][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, -1}, {17, -42}, {255, 255}, {1e6f, 3}};
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << p[0] << ", " << p[1]);
        EXPECT_EQ(PerlinNoise(p[0], p[1]), 0.5f);
    }
}

TEST(PerlinTest, ValuesSpanZeroToOneAroundOneHalf) {
    double sum = 0, lo = 1, hi = 0;
    int n = 0;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            const float v = PerlinNoise(i * 0.173f - 20.0f, j * 0.219f - 30.0f);
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
            sum += v;
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
            ++n;
        }
    }
    EXPECT_NEAR(sum / n, 0.5, 0.02);
    EXPECT_LT(lo, 0.15);
    EXPECT_GT(hi, 0.85);
}

TEST(PerlinTest, IsContinuousAcrossCellEdges) {
    // Noise is smooth: a step of 1/1000 never moves the value by more than a few thousandths,
    // even when the step crosses a lattice line.
    for (float x = -3.0f; x < 3.0f; x += 0.25f) {
        for (float y = -3.0f; y < 3.0f; y += 0.25f) {
            const float here = PerlinNoise(x - 0.0005f, y);
            const float there = PerlinNoise(x + 0.0005f, y);
            EXPECT_LT(std::fabs(here - there), 0.005f) << x << ", " << y;
            const float below = PerlinNoise(x, y - 0.0005f);
            const float above = PerlinNoise(x, y + 0.0005f);
            EXPECT_LT(std::fabs(below - above), 0.005f) << x << ", " << y;
        }
    }
}

TEST(PerlinTest, RepeatsEvery256Units) {
    // Binary fractions, so adding 256 or 512 loses no bits of the coordinate.
    const float points[][2] = {
        {0.25f, 0.75f}, {12.5f, -3.25f}, {-100.75f, 40.5f}, {3.125f, 7.875f}};
    for (const auto& p : points) {
        EXPECT_EQ(PerlinNoise(p[0], p[1]), PerlinNoise(p[0] + 256.0f, p[1]));
        EXPECT_EQ(PerlinNoise(p[0], p[1]), PerlinNoise(p[0], p[1] - 512.0f));
    }
}

TEST(PerlinTest, ExtremeCoordinatesStayInRange) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PerlinNoise(nan, 1.5f), 0.5f);
    EXPECT_EQ(PerlinNoise(1.5f, inf), 0.5f);
    EXPECT_EQ(PerlinNoise(-inf, -inf), 0.5f);
    const float huge[] = {1e20f, -1e20f, 3e38f, 2147483648.5f, -2147483904.0f};
    for (float h : huge) {
        const float v = PerlinNoise(h, 0.37f);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << h;
    }
}

}  // namespace
