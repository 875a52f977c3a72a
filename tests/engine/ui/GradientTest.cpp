/*
 * Evaluates colour gradients at chosen times and compares the result channel by channel. One
 * shared heat gradient serves both the blending and the stepping table, and two further tests
 * cover missing keys and times beyond the outer keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/ui/Gradient.h"

using namespace engine;

namespace {

void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// A heat bar: green at 0, yellow at 0.5, red at 1; alpha fades in over the first quarter.
Gradient HeatGradient(GradientMode mode = GradientMode::Blend) {
    // The colour keys are out of time order on purpose, so the gradient has to sort them itself. A
    // key holds its value first and its time second.
    return Gradient({{Color::red, 1.f}, {Color::green, 0.f}, {Color(1, 1, 0, 1), 0.5f}},
                    {{0.f, 0.f}, {1.f, 0.25f}}, mode);
}

struct EvalCase {
    float t;
    Color expected;
};

void PrintTo(const EvalCase& c, std::ostream* os) {
    *os << "t=" << c.t;
}

class GradientBlend : public ::testing::TestWithParam<EvalCase> {};

TEST_P(GradientBlend, BlendsColourAndAlphaFromTheirOwnKeys) {
    ExpectNear(HeatGradient().Evaluate(GetParam().t), GetParam().expected);
}

// At 0.125 the colour is a quarter of the way from green to yellow, so red is 0.25, while alpha is
// halfway to its key at 0.25 and gives 0.5. NAN must give the same as time 0.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientBlend,
    ::testing::Values(EvalCase{0.f, {0, 1, 0, 0}}, EvalCase{0.125f, {0.25f, 1, 0, 0.5f}},
                      EvalCase{0.25f, {0.5f, 1, 0, 1}}, EvalCase{0.5f, {1, 1, 0, 1}},
                      EvalCase{0.75f, {1, 0.5f, 0, 1}}, EvalCase{1.f, {1, 0, 0, 1}},
                      EvalCase{-3.f, {0, 1, 0, 0}},  // clamped
                      EvalCase{7.f, {1, 0, 0, 1}}, EvalCase{NAN, {0, 1, 0, 0}}));

class GradientFixed : public ::testing::TestWithParam<EvalCase> {};

TEST_P(GradientFixed, StepsTakeTheLaterKey) {
    ExpectNear(HeatGradient(GradientMode::Fixed).Evaluate(GetParam().t), GetParam().expected);
}

// At 0.1 the next keys are yellow at 0.5 and alpha 1 at 0.25. A time exactly on a key takes that
// key; 0.51 is already red.
INSTANTIATE_TEST_SUITE_P(Table, GradientFixed,
                         ::testing::Values(EvalCase{0.f, {0, 1, 0, 0}},
                                           EvalCase{0.1f, {1, 1, 0, 1}},
                                           EvalCase{0.5f, {1, 1, 0, 1}},
                                           EvalCase{0.51f, {1, 0, 0, 1}},
                                           EvalCase{1.f, {1, 0, 0, 1}}));

TEST(GradientTest, KeysOutsideTheRangeHoldTheirEndValue) {
    // The single alpha key applies at all times, before and after 0.4.
    Gradient g({{Color::blue, 0.3f}, {Color::white, 0.6f}}, {{0.5f, 0.4f}});
    ExpectNear(g.Evaluate(0.f), {0, 0, 1, 0.5f});
    ExpectNear(g.Evaluate(1.f), {1, 1, 1, 0.5f});
}

TEST(GradientTest, DefaultAndEmptyGradientsAreOpaqueWhite) {
    ExpectNear(Gradient().Evaluate(0.4f), Color::white);
    ExpectNear(Gradient({}, {}).Evaluate(0.4f), Color::white);
}

}  // namespace
