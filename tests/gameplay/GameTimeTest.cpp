// The run clock: the step each speed gives, and the state of a fresh process.

#include "gameplay/GameTime.h"

#include <gtest/gtest.h>

#include "gameplay/WorldTestSupport.h"

namespace game {
namespace {

struct SpeedCase {
    float scale;
    float step;
};

class GameTimeSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GameTimeSpeedTest, TheStepIsTheNominalPhysicsStepTimesTheScale) {
    testsupport::ResetRunClock();
    GameTime::SetGameplaySpeed(GetParam().scale);
    EXPECT_FLOAT_EQ(GameTime::timeScale, GetParam().scale);
    EXPECT_FLOAT_EQ(GameTime::deltaTime, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameTimeSpeedTest,
                         ::testing::Values(SpeedCase{1.f, 0.02f},    // normal run
                                           SpeedCase{0.2f, 0.004f},  // tutorial slow motion
                                           SpeedCase{0.f, 0.f}));

TEST(GameTimeTest, DeathFreezesTheStepAndLeavesTheScale) {
    testsupport::ResetRunClock(0.2f);
    GameTime::deltaTime = 0.f;
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    GameTime::SetGameplaySpeed(1.f);
    EXPECT_FLOAT_EQ(GameTime::deltaTime, 0.02f);
}

}  // namespace
}  // namespace game
