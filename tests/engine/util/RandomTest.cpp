/*
 * Pins the shared random generator at several levels: exact sequences for fixed seeds, the end
 * points of the ranges, even coverage, and saving and restoring the state. Random is used through
 * static calls on one state, so each result depends on every draw made before it, and the fixture
 * puts that state back after each test. Tests either seed the generator and draw in a fixed order,
 * or install a state built backwards from the draw they want next. The second way reaches range
 * ends that random draws would almost never hit.
 */
#include "engine/util/Random.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

// Each test seeds explicitly and puts the shared state back, so the order of tests in the
// binary does not matter.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_;
};

// The raw draw of xoshiro128** is an invertible function of the second state word, so a state
// can be built whose next NextUInt() is any chosen value. The other words are arbitrary.
constexpr uint32_t kInverseOf9 = 0x38E38E39u;
constexpr uint32_t kInverseOf5 = 0xCCCCCCCDu;
// The inverses hold modulo 2^32, where unsigned products wrap: 9 * 0x38E38E39 is 2^33 + 1 and 5 *
// 0xCCCCCCCD is 2^34 + 1, and both keep only the 1.
static_assert(9u * kInverseOf9 == 1u && 5u * kInverseOf5 == 1u);

// The generator outputs rotl(s1 * 5, 7) * 9, so the steps are undone from the outside in: divide
// by 9, rotate right by 7, divide by 5. A draw of 1 goes through 0x38E38E39 and 0x7271C71C to the
// state word 0x4A16C16C.
Random::State StateWithNextDraw(uint32_t draw) {
    uint32_t x = draw * kInverseOf9;
    x = (x >> 7) | (x << 25);
    x *= kInverseOf5;
    // The fixed words are not zero, so even a draw of 0 does not yield the all-zero state, which
    // SetState would replace.
    return Random::State{{0x12345678u, x, 0x9ABCDEF0u, 0x0F0F0F0Fu}};
}

// raw starts from the fresh seed. unit starts from the seed again, and the two range arrays carry
// on from where unit ends, so the order and lengths of the last three are part of the expected
// values.
struct GoldenSequence {
    uint32_t seed;
    std::array<uint32_t, 8> raw;
    std::array<float, 6> unit;
    std::array<float, 6> rangeMinus5To5;
    std::array<int, 12> range0To10;
};

// Committed once from this implementation. A change here means every seeded level layout and
// replay changes too; update only on purpose.
const GoldenSequence kGolden[] = {
    {0,
     {0xDEC9045Du, 0x9A089D75u, 0xAB77D362u, 0xC3E16405u, 0x5C95A8DAu, 0x60DEA056u, 0xC25A5140u,
      0xA4290614u},
     {0.870254815f, 0.601693988f, 0.669797182f, 0.765157938f, 0.361658633f, 0.378396988f},
     {2.59190679f, 1.41250968f, 1.17266059f, 0.82965374f, 2.91370153f, -2.88383245f},
     {4, 7, 9, 9, 8, 9, 0, 2, 3, 8, 6, 6}},
    {1,
     {0x650941BAu, 0x54D30301u, 0x25D2F321u, 0x3FABDCA9u, 0x2AB8E0A6u, 0xF9890067u, 0xE12B0AD9u,
      0xA193D86Au},
     {0.394672513f, 0.331344783f, 0.14775008f, 0.248716116f, 0.166883469f, 0.974746764f},
     {3.79563046f, 1.31162226f, 1.65537119f, 1.26238763f, -0.934209824f, 2.04786301f},
     {8, 9, 3, 2, 2, 1, 2, 3, 1, 8, 6, 0}},
    {12345,
     {0x89F4BEFDu, 0x94E95A78u, 0x7A8293BCu, 0xF0F3CCF8u, 0x4B9122D4u, 0x1E0A0912u, 0x56075C69u,
      0xCD7786E3u},
     {0.538890779f, 0.581685722f, 0.478554964f, 0.941220105f, 0.295183361f, 0.117340624f},
     {-1.63950205f, 3.02605104f, 1.67812765f, 0.697020292f, 1.50080144f, -1.53491914f},
     {7, 5, 4, 3, 8, 0, 0, 7, 0, 7, 8, 3}},
};

TEST_F(RandomTest, SeedsReproduceTheCommittedSequences) {
    for (const auto& g : kGolden) {
        SCOPED_TRACE(g.seed);
        Random::InitState(g.seed);
        for (uint32_t expected : g.raw) EXPECT_EQ(Random::NextUInt(), expected);
        // Reseeding makes unit overlap raw. For seed 0 the first raw draw 0xDEC9045D is 0.87025 of
        // the scale, which is unit[0]. The seventh, 0xC25A5140, is about 0.7592 and gives the
        // first range value, -5 + 10 * 0.7592 = 2.592.
        Random::InitState(g.seed);
        // Floats are compared exactly on purpose, since a replay has to match to the last bit.
        for (float expected : g.unit) EXPECT_EQ(Random::value(), expected);
        for (float expected : g.rangeMinus5To5) EXPECT_EQ(Random::Range(-5.0f, 5.0f), expected);
        for (int expected : g.range0To10) EXPECT_EQ(Random::Range(0, 10), expected);
    }
}

TEST_F(RandomTest, GoldenPointsInsideSphereAndCircle) {
    Random::InitState(12345);
    // Advance exactly as the committed sequence did before its sphere draws.
    for (int i = 0; i < 6; ++i) Random::value();
    // The counts 6, 6 and 12 are the lengths of unit, rangeMinus5To5 and range0To10. If one of
    // those arrays changes length, these loops must follow or the points below no longer match.
    for (int i = 0; i < 6; ++i) Random::Range(-5.0f, 5.0f);
    for (int i = 0; i < 12; ++i) Random::Range(0, 10);
    const glm::vec3 a = Random::insideUnitSphere();
    const glm::vec3 b = Random::insideUnitSphere();
    EXPECT_EQ(a, glm::vec3(0.156483054f, -0.119060755f, -0.0270386934f));
    EXPECT_EQ(b, glm::vec3(0.132301569f, 0.0368609428f, 0.231025815f));
    EXPECT_EQ(Random::insideUnitCircle(), glm::vec2(-0.463410139f, -0.268821836f));
}

TEST_F(RandomTest, ReseedingRestartsAndSeedsDiffer) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (uint32_t v : first) EXPECT_EQ(Random::NextUInt(), v);

    Random::InitState(43);
    int same = 0;
    // Compares the draws position by position. One equal pair out of 16 is tolerated as chance.
    for (uint32_t v : first) same += Random::NextUInt() == v;
    EXPECT_LT(same, 2);
}

TEST_F(RandomTest, SavedStateReplaysTheSameDraws) {
    Random::InitState(7);
    // One draw before the mark puts it in the middle of a sequence, so replaying from it differs
    // from reseeding.
    Random::Range(0, 100);
    const Random::State mark = Random::GetState();
    const float a = Random::value();
    const int b = Random::Range(-50, 50);
    const glm::vec3 c = Random::insideUnitSphere();

    Random::SetState(mark);
    // Reading the state must not consume a draw, or the value() below would no longer equal a.
    EXPECT_EQ(Random::GetState(), mark);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(-50, 50), b);
    EXPECT_EQ(Random::insideUnitSphere(), c);
}

TEST_F(RandomTest, AllZeroStateIsReplacedByTheDefaultSeed) {
    // With all words zero, the shifts and xors of xoshiro yield zero again, so the generator would
    // be stuck there for good.
    Random::SetState(Random::State{});
    const Random::State fromZero = Random::GetState();
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(fromZero, Random::GetState());
}

struct FloatEnds {
    float min;
    float max;
};

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    // From -FLT_MAX to FLT_MAX the width max - min overflows a float to infinity, so scaling a
    // float width fails on that pair. The last pair has both ends equal.
    const FloatEnds cases[] = {{0.0f, 1.0f},   {-2.5f, 7.0f},       {-5.0f, -1.0f},
                               {1e-7f, 3e-7f}, {-FLT_MAX, FLT_MAX}, {100.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
        // An all-ones draw is the top of the scale, draw 1 the bottom (draw 0 is one of the
        // few that are rejected).
        Random::SetState(StateWithNextDraw(0xFFFFFFFFu));
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        Random::SetState(StateWithNextDraw(1u));
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
    Random::SetState(StateWithNextDraw(0xFFFFFFFFu));
    // value() shares the closed interval of the float Range: 1.0 itself can come out.
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(StateWithNextDraw(1u));
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, FloatRangeStaysInsideItsBounds) {
    // One pair is reversed, hence the sorted lo and hi below. The last pair is only about 13
    // representable floats wide, so one rounding step too far would leave it.
    const FloatEnds cases[] = {{0.0f, 1.0f},   {-1.0f, 1.0f},       {3.0f, -3.0f},
                               {1e30f, 2e30f}, {-FLT_MAX, FLT_MAX}, {0.1f, 0.1000001f}};
    Random::InitState(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_TRUE(v >= lo && v <= hi) << v;
        }
    }
}

TEST_F(RandomTest, UnitValuesCoverTheIntervalEvenly) {
    Random::InitState(2024);
    std::array<int, 10> buckets{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        // A value of exactly 1.0 would index bucket 10, past the end, so it is counted in the last
        // one.
        buckets[std::min(9, static_cast<int>(v * 10.0f))]++;
    }
    // Each bucket expects 10000 with a tolerance of 1000. The standard deviation is about 95, so
    // only a real bias fails.
    for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

struct IntCase {
    int min;
    int maxExclusive;
};

TEST_F(RandomTest, IntRangeExcludesTheUpperEnd) {
    // INT_MIN to INT_MAX spans 2^32 - 1 values, more than an int can hold, so the width has to be
    // computed unsigned. The pairs one apart have a single possible result.
    const IntCase cases[] = {{0, 10}, {-3, 4}, {5, 6}, {INT_MIN, INT_MAX}, {-100, -99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.maxExclusive);
        Random::SetState(StateWithNextDraw(0xFFFFFFFFu));
        EXPECT_EQ(Random::Range(c.min, c.maxExclusive), c.maxExclusive - 1);
    }
}

TEST_F(RandomTest, IntRangeReachesEveryValueAndNothingElse) {
    Random::InitState(5);
    const IntCase cases[] = {{0, 3}, {-2, 2}, {10, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.maxExclusive);
        std::vector<int> seen(static_cast<size_t>(c.maxExclusive - c.min), 0);
        for (int i = 0; i < 3000; ++i) {
            const int v = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            // Shifting by min turns the value into an index: for -2 to 2, a draw of -2 lands in
            // slot 0 and 1 in slot 3.
            seen[static_cast<size_t>(v - c.min)]++;
        }
        // Each value must reach half its even share, for example 3000 / 3 / 2 = 500 hits in the
        // range 0 to 3.
        for (int count : seen) EXPECT_GT(count, 3000 / static_cast<int>(seen.size()) / 2);
    }
}

TEST_F(RandomTest, EmptyIntRangeReturnsMinWithoutDrawing) {
    // Covers equal and reversed ends. From 0 to INT_MIN a signed width would be hugely negative,
    // so emptiness must be decided before any drawing.
    const IntCase cases[] = {{5, 5}, {5, 2}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    Random::InitState(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.maxExclusive);
        const Random::State before = Random::GetState();
        EXPECT_EQ(Random::Range(c.min, c.maxExclusive), c.min);
        EXPECT_EQ(Random::GetState(), before);
    }
}

TEST_F(RandomTest, SpherePointsLieInsideRadiusOneAndFillTheBall) {
    Random::InitState(3);
    bool nearSurface = false;
    std::array<int, 8> octants{};
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 p = Random::insideUnitSphere();
        // The product of two floats is exact in double, so a point just inside the surface is not
        // pushed over 1 by float rounding.
        const double r = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        ASSERT_LE(r, 1.0);
        nearSurface = nearSurface || r > 0.95;
        // The signs form a three-bit index: negative x adds 1, y adds 2 and z adds 4, so a point
        // with only x and z negative goes to 5.
        octants[(p.x < 0) | ((p.y < 0) << 1) | ((p.z < 0) << 2)]++;
    }
    // About 14 percent of a ball's volume lies beyond 0.95 of its radius (1 - 0.95^3), so some 700
    // of the 5000 points should. Points bunched at the centre would fail here.
    EXPECT_TRUE(nearSurface);
    for (int count : octants) EXPECT_GT(count, 5000 / 8 / 2);
}

TEST_F(RandomTest, CirclePointsLieInsideRadiusOne) {
    Random::InitState(4);
    std::array<int, 4> quadrants{};
    for (int i = 0; i < 5000; ++i) {
        const glm::vec2 p = Random::insideUnitCircle();
        ASSERT_LE(double(p.x) * p.x + double(p.y) * p.y, 1.0);
        quadrants[(p.x < 0) | ((p.y < 0) << 1)]++;
    }
    // The floor is half the even share: 5000 / 4 / 2 = 625 points in each quadrant.
    for (int count : quadrants) EXPECT_GT(count, 5000 / 4 / 2);
}

}  // namespace
