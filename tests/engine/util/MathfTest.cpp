/*
 * Checks the math helpers against tables of inputs and expected results, mostly through
 * ExpectTable, which calls a function pointer for each row. Beside ordinary values the tables hold
 * NaN, infinities, zero lengths and spans wider than a float can hold, for which the helpers must
 * return a defined result. Comparisons are exact unless a tolerance is given. The smoothing tests
 * also run many steps in a row, feeding value and velocity from one call into the next.
 */
#include "engine/util/Mathf.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

namespace Mathf = engine::Mathf;

// NaN serves as an input and, in DampCase, as a mark for "not checked". It cannot be an expected
// result under EXPECT_EQ, because it differs even from itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaNd = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfd = std::numeric_limits<double>::infinity();

struct Ternary {
    float a, b, c;
    float expected;
};

struct Binary {
    float a, b;
    float expected;
};

// The trace names the call with its arguments, so a failure tells which row broke. The comparison
// is exact, though 0 and -0 count as equal.
void ExpectTable(const char* name, float (*fn)(float, float, float),
                 std::initializer_list<Ternary> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << name << "(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_EQ(fn(c.a, c.b, c.c), c.expected);
    }
}

// A tolerance of 0, the default, asks for exact equality; another value allows that much
// difference either way.
void ExpectTable(const char* name, float (*fn)(float, float), std::initializer_list<Binary> cases,
                 float tolerance = 0.0f) {
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << name << "(" << c.a << ", " << c.b << ")");
        const float got = fn(c.a, c.b);
        if (tolerance == 0.0f) {
            EXPECT_EQ(got, c.expected);
        } else {
            EXPECT_NEAR(got, c.expected, tolerance);
        }
    }
}

TEST(MathfTest, Clamp) {
    // The cast picks the float overload; the int one is called directly below. A NaN value gives
    // the lower bound, so it cannot travel on through a clamp.
    ExpectTable("Clamp", static_cast<float (*)(float, float, float)>(&Mathf::Clamp),
                {{5, 0, 10, 5},
                 {-1, 0, 10, 0},
                 {11, 0, 10, 10},
                 {0, 0, 10, 0},
                 {10, 0, 10, 10},
                 {kNaN, 0, 10, 0},
                 {kInf, 0, 10, 10},
                 {-kInf, 0, 10, 0},
                 {-FLT_MAX, -1, 1, -1}});
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
    // INT_MIN has no positive counterpart in int, so a clamp that negated or subtracted it could
    // overflow.
    EXPECT_EQ(Mathf::Clamp(INT_MIN, -3, 3), -3);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.1f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
}

TEST(MathfTest, Lerp) {
    // The factor is held to 0..1, and NaN counts as 0. A factor of 1 must give exactly 0.7f, which
    // start plus rounded difference need not do. In the last row the difference is twice FLT_MAX,
    // beyond float, yet the middle must be 0.
    ExpectTable("Lerp", &Mathf::Lerp,
                {{0, 10, 0.5f, 5},
                 {0, 10, -1, 0},
                 {0, 10, 2, 10},
                 {0, 10, kNaN, 0},
                 {0.1f, 0.7f, 1, 0.7f},
                 {0.1f, 0.7f, 0, 0.1f},
                 {3, 3, 0.7f, 3},
                 {10, 0, 0.25f, 7.5f},
                 {-FLT_MAX, FLT_MAX, 0.5f, 0}});
    // Without the clamp, factor 2 goes past the end: 0 + 2 * 10 = 20. From -FLT_MAX to FLT_MAX it
    // would reach three times FLT_MAX, and the result stops at FLT_MAX instead of becoming
    // infinite.
    ExpectTable("LerpUnclamped", &Mathf::LerpUnclamped,
                {{0, 10, 2, 20},
                 {0, 10, -0.5f, -5},
                 {0, 10, 0.5f, 5},
                 {-FLT_MAX, FLT_MAX, 2, FLT_MAX},
                 {-FLT_MAX, FLT_MAX, -1, -FLT_MAX}});
    // A reversed range works the same way: (5 - 10) / (0 - 10) = 0.5. Equal ends would divide by
    // zero and give 0 whatever the value, as with 3, 3, 100.
    ExpectTable("InverseLerp", &Mathf::InverseLerp,
                {{0, 10, 5, 0.5f},
                 {10, 0, 5, 0.5f},
                 {0, 10, -5, 0},
                 {0, 10, 15, 1},
                 {3, 3, 3, 0},
                 {3, 3, 100, 0},
                 {0, 10, kNaN, 0},
                 {-FLT_MAX, FLT_MAX, 0, 0.5f}});
}

TEST(MathfTest, MoveTowardsScalar) {
    // A step that would pass the target lands on it, as 20 does on the way to 10. A negative step
    // moves away, so -3 gives -3, and a NaN step stays put. In the last row the distance overflows
    // a float but the step still gives 0.
    ExpectTable("MoveTowards", static_cast<float (*)(float, float, float)>(&Mathf::MoveTowards),
                {{0, 10, 3, 3},
                 {0, 10, 20, 10},
                 {0, 10, 10, 10},
                 {10, 0, 3, 7},
                 {5, 5, 1, 5},
                 {0, 10, 0, 0},
                 {0, 10, -3, -3},
                 {0, 10, kNaN, 0},
                 {0, 10, kInf, 10},
                 {-1, 1, 0.5f, -0.5f},
                 {-FLT_MAX, FLT_MAX, FLT_MAX, 0}});
}

struct VecMove {
    glm::vec3 current, target;
    float maxDelta;
    glm::vec3 expected;
};

// Compares each component separately, so the tolerance bounds the error per axis, not the length
// of the difference.
void ExpectVecNear(const glm::vec3& got, const glm::vec3& expected, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, expected.x, tol);
    EXPECT_NEAR(got.y, expected.y, tol);
    EXPECT_NEAR(got.z, expected.z, tol);
}

TEST(MathfTest, MoveTowardsVector) {
    // The vector (3, 4, 0) has length 5, so a step of 1 covers a fifth of it: (0.6, 0.8, 0). A
    // step of 5 or 50 arrives. In the last row the squared length of 2e38 would overflow a float,
    // and half the way must still come out.
    const VecMove cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
        {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}},
        {{1, 2, 3}, {1, 2, 3}, 1, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3}, 0, {1, 2, 3}},
        {{0, 0, 0}, {3, 4, 0}, 0, {0, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, -1, {-0.6f, -0.8f, 0}},
        {{0, 0, 0}, {3, 4, 0}, kNaN, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 2e38f}, 1e38f, {0, 0, 1e38f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "maxDelta " << c.maxDelta);
        const glm::vec3 got = Mathf::MoveTowards(c.current, c.target, c.maxDelta);
        // Neighbouring floats near 1e38 are about 1e31 apart, so the usual 1e-5 would demand an
        // exact match there; 1e32 allows a few rounding steps.
        ExpectVecNear(got, c.expected, c.expected.z > 1e30f ? 1e32f : 1e-5f);
    }
    // Within reach it lands exactly on the target, not a rounding error short of it.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(0.4f, 0.5f, 0.6f), 1.0f),
              glm::vec3(0.4f, 0.5f, 0.6f));
}

// A tolerance of 0 compares the value exactly. The velocity, where given, is compared exactly
// whatever the tolerance.
struct DampCase {
    const char* name;
    float current, target, velocity, smoothTime, deltaTime, maxSpeed;
    float expectedValue, expectedVelocity;  // NaN: only check finite
    float tolerance;
};

TEST(MathfTest, SmoothDampSingleStep) {
    // In the crossing rows the speed alone would carry the value 50 * 0.02 = 1 unit, far past a
    // target 0.01 away; it must stop on the target with velocity 0. A smooth time of zero, below
    // zero or NaN must not lead to a division by zero. The last span is 6e38, wider than a float
    // can hold.
    const DampCase cases[] = {
        {"dt zero leaves value and velocity", 3, 10, 2.5f, 0.3f, 0, kInf, 3, 2.5f, 0},
        {"negative dt leaves value and velocity", 3, 10, 2.5f, 0.3f, -0.02f, kInf, 3, 2.5f, 0},
        {"NaN dt leaves value and velocity", 3, 10, 2.5f, 0.3f, kNaN, kInf, 3, 2.5f, 0},
        {"at rest on the target stays", 4, 4, 0, 0.3f, 0.02f, kInf, 4, 0, 0},
        {"zero smooth time nearly arrives, no NaN", 0, 10, 0, 0, 0.02f, kInf, 10, kNaN, 1e-3f},
        {"negative smooth time acts as the minimum", 0, 10, 0, -1, 0.02f, kInf, 10, kNaN, 1e-3f},
        {"NaN smooth time acts as the minimum", 0, 10, 0, kNaN, 0.02f, kInf, 10, kNaN, 1e-3f},
        {"a crossing step lands on target", 9.99f, 10, 50, 0.3f, 0.02f, kInf, 10, 0, 0},
        {"crossing from above lands on target", 10.01f, 10, -50, 0.3f, 0.02f, kInf, 10, 0, 0},
        {"huge dt arrives", 0, 10, 0, 0.3f, 1e6f, kInf, 10, kNaN, 1e-3f},
        {"huge span stays finite", -3e38f, 3e38f, 0, 1e-4f, 0.02f, kInf, 3e38f, kNaN, 1e35f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SmoothDamp updates the velocity through its argument, so the const table row is copied
        // into a local first.
        float velocity = c.velocity;
        const float got =
            Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
        ASSERT_TRUE(std::isfinite(got));
        // Rows with NaN as expected velocity skip the comparison below, so this is their one check
        // on it.
        ASSERT_TRUE(std::isfinite(velocity));
        if (c.tolerance == 0) {
            EXPECT_EQ(got, c.expectedValue);
        } else {
            EXPECT_NEAR(got, c.expectedValue, c.tolerance);
        }
        if (!std::isnan(c.expectedVelocity)) {
            EXPECT_EQ(velocity, c.expectedVelocity);
        }
    }
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedCurve) {
    // A critically damped spring covers 1 - 3/e^2 (59.4 %) of the way after one smooth time and
    // never passes the target.
    float value = 0, velocity = 0;
    float previous = value;
    for (int step = 1; step <= 200; ++step) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        // Rising steadily and staying at or below 10 together rule out an overshoot and a swing
        // back.
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
        // Step 15 is 15 * 0.02 = 0.3 seconds, one smooth time, where the curve stands at about
        // 5.94.
        if (step == 15) {
            EXPECT_NEAR(value, 10.0f * (1.0f - 3.0f / std::exp(2.0f)), 0.1f);
        }
        if (step == 1) {
            EXPECT_GT(velocity, 0.0f);
        }
    }
    // After 200 steps, 4 seconds or more than 13 smooth times, what remains is below the
    // tolerance.
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    // Fifty steps of 0.02 make one second, so a limit of 5 units a second allows at most 5 units
    // of the 100. The lower bound shows that the value moves at all.
    for (int step = 0; step < 50; ++step) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 0.02f, 5.0f);
    }
    EXPECT_GT(value, 1.0f);
    EXPECT_LE(value, 5.0f);

    float still = 0, v0 = 0;
    // A negative limit acts as no movement: the value stays, and the velocity remains 0 rather
    // than turning backwards.
    EXPECT_EQ(Mathf::SmoothDamp(still, 100.0f, v0, 1.0f, 0.02f, -1.0f), 0.0f);
    EXPECT_EQ(v0, 0.0f);
}

TEST(MathfTest, SmoothDampVector) {
    const glm::vec3 target(3, 0, 4);
    glm::vec3 velocity(1, 2, 3);
    const glm::vec3 start(0, 0, 0);
    // With no time passed, or negative time, both position and velocity must come back unchanged,
    // as in the scalar version.
    EXPECT_EQ(Mathf::SmoothDamp(start, target, velocity, 0.3f, 0.0f), start);
    EXPECT_EQ(velocity, glm::vec3(1, 2, 3));
    EXPECT_EQ(Mathf::SmoothDamp(start, target, velocity, 0.3f, -1.0f), start);
    EXPECT_EQ(velocity, glm::vec3(1, 2, 3));

    // Along a straight line it matches the scalar version on the distance.
    glm::vec3 pos = start;
    glm::vec3 vel(0);
    float dist = 0, speed = 0;
    // The target (3, 0, 4) is 5 away from the start, so a scalar run towards 5 must give the
    // length of the position at each step.
    for (int step = 0; step < 30; ++step) {
        pos = Mathf::SmoothDamp(pos, target, vel, 0.3f, 0.02f);
        dist = Mathf::SmoothDamp(dist, 5.0f, speed, 0.3f, 0.02f);
        ASSERT_NEAR(glm::length(pos), dist, 1e-4f);
        ASSERT_LE(glm::length(pos), 5.0f + 1e-5f);
    }

    glm::vec3 still(0);
    // Already on the target, with smooth time and speed limit both zero, there is no direction and
    // no distance to scale, and the result must still be the target with zero velocity.
    EXPECT_EQ(Mathf::SmoothDamp(target, target, still, 0.0f, 0.02f, 0.0f), target);
    EXPECT_EQ(still, glm::vec3(0));

    glm::vec3 limited(0), limitedVel(0);
    // The limit applies to the length of the movement: one second at 5 units a second ends no
    // further than 5 from the start.
    for (int step = 0; step < 50; ++step) {
        limited = Mathf::SmoothDamp(limited, glm::vec3(0, 0, 100), limitedVel, 1.0f, 0.02f, 5.0f);
    }
    EXPECT_LE(glm::length(limited), 5.0f);

    glm::vec3 fast(0), fastVel(0);
    fast = Mathf::SmoothDamp(fast, target, fastVel, 0.0f, 0.02f);
    ExpectVecNear(fast, target, 1e-3f);
    EXPECT_TRUE(std::isfinite(fastVel.x) && std::isfinite(fastVel.z));
}

TEST(MathfTest, RepeatAndRemainders) {
    // Results lie from 0 up to, but not including, the length, so -7 over 5 gives 3 and 5 over 5
    // gives 0. With -1e-10 over 1, adding the length rounds to 1 itself, which is out of range, so
    // 0 is expected. A length that is zero, negative or NaN gives 0.
    ExpectTable("Repeat", &Mathf::Repeat,
                {{7, 5, 2},
                 {-1, 5, 4},
                 {5, 5, 0},
                 {0, 5, 0},
                 {12.5f, 5, 2.5f},
                 {-7, 5, 3},
                 {3, 0, 0},
                 {3, -5, 0},
                 {kNaN, 5, 0},
                 {kInf, 5, 0},
                 {3, kNaN, 0},
                 {-1e-10f, 1, 0},
                 {1e10f, 3, 1},
                 {370, 360, 10}});
    // Here the sign follows the dividend: -7 by 5 gives -2, where Repeat gives 3. The row with
    // 520.4f derives its result from the same float, because 520.4f is already rounded and its
    // remainder is not exactly 20.4f.
    ExpectTable("TruncatedRemainder", &Mathf::TruncatedRemainder,
                {{7, 5, 2},
                 {-7, 5, -2},
                 {7, -5, 2},
                 {5.5f, 2, 1.5f},
                 {-0.5f, 2, -0.5f},
                 {3, 0, 0},
                 {kNaN, 2, 0},
                 {kInf, 2, 0},
                 {2, kInf, 2},
                 {470.4f, 500, 470.4f},
                 {520.4f, 50, 520.4f - 500.0f},
                 {1e10f, 3, 1}});
    // The value runs up to the length and back, with a period of twice the length: for length 3, 4
    // gives 2, 6 gives 0 and 7 gives 1. Negative input continues the same pattern, so -1 gives 1.
    ExpectTable("PingPong", &Mathf::PingPong,
                {{0, 3, 0},
                 {1, 3, 1},
                 {3, 3, 3},
                 {4, 3, 2},
                 {6, 3, 0},
                 {7, 3, 1},
                 {-1, 3, 1},
                 {2, 0, 0},
                 {kNaN, 3, 0}});
}

TEST(MathfTest, Approximately) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The allowed difference grows with the numbers: near 1e30 a gap of about 1e23 passes, while 0
    // and 1e-30 differ. Infinity minus itself is NaN, so equal infinities need more than a test of
    // the difference.
    const Case cases[] = {
        {1, 1 + 1e-7f, true},     {1, 1.00001f, false}, {0, 0, true},
        {0, 1e-45f, true},        {0, 1e-30f, false},   {1e30f, 1.0000001e30f, true},
        {1e30f, 1.01e30f, false}, {kInf, kInf, true},   {kInf, -kInf, false},
        {kNaN, kNaN, false},      {1, kNaN, false},     {-2, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " ~ " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    }
}

TEST(MathfTest, Angles) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    // Without a usable direction the angle is 0: zero vectors, NaN, infinity, and lengths as small
    // as 1e-10 even at right angles. Lengths of 1e30, whose squares overflow a float, must still
    // give 90.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},         {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, 180},       {{1, 0, 0}, {1, 1, 0}, 45},
        {{0.5f, 1, 1.5f}, {1, 2, 3}, 0},    {{0, 0, 0}, {0, 1, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},          {{1e-10f, 0, 0}, {0, 1e-10f, 0}, 0},
        {{1e30f, 0, 0}, {0, 1e30f, 0}, 90}, {{kNaN, 0, 0}, {0, 1, 0}, 0},
        {{kInf, 0, 0}, {0, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "expected " << c.expected);
        const float got = Mathf::Angle(c.from, c.to);
        // Parallel vectors such as (0.5, 1, 1.5) and (1, 2, 3) can round to a cosine just above 1,
        // for which acos gives NaN.
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.expected, 1e-3f);
    }

    // The axis decides the sign: about +z, turning from x to y is +90 and back is -90. Opposite
    // vectors and a zero axis give no sign of their own, and the result is positive.
    const glm::vec3 up(0, 0, 1);
    EXPECT_NEAR(Mathf::SignedAngle({1, 0, 0}, {0, 1, 0}, up), 90, 1e-3f);
    EXPECT_NEAR(Mathf::SignedAngle({0, 1, 0}, {1, 0, 0}, up), -90, 1e-3f);
    EXPECT_NEAR(Mathf::SignedAngle({1, 0, 0}, {-1, 0, 0}, up), 180, 1e-3f);
    EXPECT_NEAR(Mathf::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 90, 1e-3f);
    EXPECT_EQ(Mathf::SignedAngle({0, 0, 0}, {0, 1, 0}, up), 0);

    // The shortest turn lies above -180 and up to 180: from 0 to 190 is -170, and from 0 to -180
    // or 540 is 180. Whole turns drop out, so 1080 to 0 is 0.
    ExpectTable("DeltaAngle", &Mathf::DeltaAngle,
                {{0, 90, 90},
                 {90, 0, -90},
                 {10, 350, -20},
                 {350, 10, 20},
                 {0, 180, 180},
                 {0, -180, 180},
                 {0, 540, 180},
                 {1080, 0, 0},
                 {0, 190, -170},
                 {-720, 45, 45}},
                1e-4f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    // Binary is reused for its first and last fields; b stays 0 and is not read. Negative zero
    // counts as positive, NaN as negative, and even the smallest negative float gives -1.
    const Binary cases[] = {{0, 0, 1},    {-0.0f, 0, 1},  {2, 0, 1},     {-3, 0, -1},
                            {kInf, 0, 1}, {-kInf, 0, -1}, {kNaN, 0, -1}, {-1e-45f, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(Mathf::Sign(c.a), c.expected);
    }
}

struct ToIntCase {
    float value;
    int expected;
};

TEST(MathfTest, RoundFloorCeil) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For 0.49999997f, adding 0.5
    // and rounding down would give 1, as the float sum rounds up to 1. 2147483520 is the largest
    // float below 2^31 and must pass through unchanged.
    const ToIntCase round[] = {
        {2.5f, 2},         {3.5f, 4},  {-2.5f, -2},      {-3.5f, -4},
        {2.4f, 2},         {2.6f, 3},  {-2.6f, -3},      {0.5f, 0},
        {1.5f, 2},         {-0.5f, 0}, {0.49999997f, 0}, {1e10f, INT_MAX},
        {-1e10f, INT_MIN}, {kNaN, 0},  {kInf, INT_MAX},  {2147483520.0f, 2147483520}};
    for (const auto& c : round) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
    }
    // Rounds towards minus infinity, so -2.3 gives -3, not the -2 of a plain cast. Values beyond
    // int stop at its limits, and NaN gives 0.
    const ToIntCase floor[] = {{2.7f, 2},       {-2.3f, -3}, {-0.0f, 0},      {5, 5},
                               {3e9f, INT_MAX}, {kNaN, 0},   {-kInf, INT_MIN}};
    for (const auto& c : floor) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.expected);
    }
    const ToIntCase ceil[] = {{2.1f, 3}, {-2.7f, -2}, {5, 5}, {-3e9f, INT_MIN}, {kNaN, 0}};
    for (const auto& c : ceil) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.expected);
    }
}

TEST(MathfTest, SaturatingFloatToInt) {
    struct Case {
        double value;
        int32_t expected;
    };
    // The fraction is cut off towards zero, so -2.9 gives -2. Converting a double that does not
    // fit is undefined in C++, so larger values must stop at the limits first; 2147483647.9 still
    // fits, as its whole part is INT32_MAX.
    const Case cases[] = {{0, 0},
                          {2.9, 2},
                          {-2.9, -2},
                          {-0.9, 0},
                          {250.9, 250},
                          {2147483647.0, INT32_MAX},
                          {2147483647.9, INT32_MAX},
                          {2147483648.0, INT32_MAX},
                          {-2147483647.5, -2147483647},
                          {-2147483648.0, INT32_MIN},
                          {-2147483648.9, INT32_MIN},
                          {1e300, INT32_MAX},
                          {-1e300, INT32_MIN},
                          {kInfd, INT32_MAX},
                          {-kInfd, INT32_MIN},
                          {kNaNd, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::to_string(c.value));
        EXPECT_EQ(Mathf::SaturatingFloatToInt(c.value), c.expected);
    }
}

TEST(MathfTest, SaturatingFloatToInt64) {
    struct Case {
        double value;
        int64_t expected;
    };
    // Doubles just below 2^63 are 1024 apart, so 9223372036854774784 is the largest that fits and
    // must convert exactly. INT64_MAX itself cannot be held by a double, so a bound written as
    // that number is really 2^63.
    const Case cases[] = {{1.5, 1},
                          {-1.5, -1},
                          {9.2e18, 9200000000000000000LL},
                          {9223372036854774784.0, 9223372036854774784LL},
                          {9223372036854775807.0, INT64_MAX},  // rounds to 2^63
                          {-9223372036854775808.0, INT64_MIN},
                          {-1e19, INT64_MIN},
                          {1e19, INT64_MAX},
                          {kInfd, INT64_MAX},
                          {-kInfd, INT64_MIN},
                          {kNaNd, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::to_string(c.value));
        EXPECT_EQ(Mathf::SaturatingFloatToInt64(c.value), c.expected);
    }
}

TEST(MathfTest, Constants) {
    EXPECT_NEAR(180.0f * Mathf::Deg2Rad, 3.14159265f, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::Deg2Rad, 1.0f, 1e-6f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of Epsilon rounds to 0, so it must be the smallest positive float, a denormal. This
    // relies on denormals not being flushed to zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

}  // namespace
