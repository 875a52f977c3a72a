// Score and multiplier: growth on the run clock, the near-miss chain 2 .. 7 with its countdown
// on engine time, the reset by an obstacle, and the speed-up flag of star points.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

// Each near miss adds one step, so the first takes the multiplier from 1 to 2 and the sixth
// reaches the cap of 7.
TEST(ScoreManagerTest, NearMissesRaiseTheMultiplierUpToSeven) {
    run_test::RunScene scene;
    const int expected[] = {2, 3, 4, 5, 6, 7, 7, 7};
    for (int i = 0; i < 8; ++i) {
        scene.ship->AddNearMiss(1);
        EXPECT_EQ(scene.score->scoreMultiplier, expected[i]) << "near miss " << i + 1;
        // The countdown takes its first frame step at once.
        EXPECT_NEAR(scene.score->scoreMultiplierTimer, 4.f, 1.f / 60.f + 1e-4f);
    }
    // The chain's own count is not capped: it starts at 1 and eight near misses make it 9, while
    // the multiplier used for scoring stays at 7.
    EXPECT_EQ(scene.score->currentScoreMultiplier, 9);
}

TEST(ScoreManagerTest, CountdownRunsOnEngineTimeEvenWithTheRunClockStopped) {
    run_test::RunScene scene;
    // This has to follow the scene's construction, because the scene's RunClock member sets the
    // speed to 1.
    GameTime::SetGameplaySpeed(0.f);
    scene.ship->AddNearMiss(1);
    scene.h.RunFor(3.9);
    EXPECT_EQ(scene.score->scoreMultiplier, 2);
    // 3.9 s plus 0.2 s passes the 4 s duration from Ship0, so the two checks bracket the moment
    // the countdown ends.
    scene.h.RunFor(0.2);
    EXPECT_EQ(scene.score->scoreMultiplier, 1);
    EXPECT_FLOAT_EQ(scene.score->scoreMultiplierTimer, 0.f);
    EXPECT_FALSE(scene.score->scoreMultiplierRoutine.IsRunning());
}

TEST(ScoreManagerTest, ObstacleResetsTheChainAndANearMissStartsAFreshCountdown) {
    run_test::RunScene scene;
    scene.ship->AddNearMiss(1);
    scene.ship->AddNearMiss(1);
    scene.h.RunFor(1.0);
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    scene.ship->HandleContact("Obstacle", rock);
    EXPECT_EQ(scene.score->scoreMultiplier, 1);
    EXPECT_FLOAT_EQ(scene.score->scoreMultiplierTimer, 0.f);
    // The chain restarts from 1, so this near miss gives 2 and not 4. The old countdown had about
    // 3 s left; were it still running, it would drop the multiplier before the 3.9 s below are
    // over.
    scene.ship->AddNearMiss(1);
    EXPECT_EQ(scene.score->scoreMultiplier, 2);
    scene.h.RunFor(3.9);
    EXPECT_EQ(scene.score->scoreMultiplier, 2) << "the fresh countdown has its full length";
}

// Fifty steps at speed 1 and multiplier 1 bring 10 points. Multiplier 7 adds 70 for a total of 80,
// and at speed 0.2 the same steps add 70 * 0.2 = 14, which makes 94.
TEST(ScoreManagerTest, ScoreGrowsWithTheRunClockTimesTheMultiplier) {
    run_test::RunScene scene;
    scene.score->ScoreUpdateStatus(true);
    scene.h.StepFixed(50);
    EXPECT_NEAR(scene.score->score, 10.f, 0.01f);
    scene.score->SetScoreMultiplierValue(7);
    scene.h.StepFixed(50);
    EXPECT_NEAR(scene.score->score, 80.f, 0.05f);
    GameTime::SetGameplaySpeed(0.2f);
    scene.h.StepFixed(50);
    EXPECT_NEAR(scene.score->score, 94.f, 0.05f);
}

// Without ScoreUpdateStatus(true) the steps add nothing, yet AddScore still credits its points at
// once.
TEST(ScoreManagerTest, CountingOffStillTakesStars) {
    run_test::RunScene scene;
    scene.h.StepFixed(50);
    EXPECT_FLOAT_EQ(scene.score->score, 0.f);
    scene.score->AddScore(25);
    EXPECT_FLOAT_EQ(scene.score->score, 25.f);
}

struct FlagCase {
    float oldScore;
    float newScore;
    int threshold;
    bool valid;
};

class SpeedFlagTest : public ::testing::TestWithParam<FlagCase> {};

// The expected flag is true when the new score lands on a multiple of the threshold, or when its
// remainder is smaller than the points gained. 470.4 to 520.4 leaves 20.4 of 50 gained, so it is
// set; 250 to 275 leaves 25 of 25, so a threshold already reached does not count again.
TEST_P(SpeedFlagTest, StarPointsPassingAThresholdSetTheFlag) {
    const FlagCase& c = GetParam();
    EXPECT_EQ(ScoreManager::ValidToIncreaseSpeed(c.oldScore, c.newScore, c.threshold), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedFlagTest,
    ::testing::Values(FlagCase{470.4f, 520.4f, 500, true}, FlagCase{420.4f, 470.4f, 500, false},
                      FlagCase{225.f, 250.f, 250, true}, FlagCase{250.f, 275.f, 250, false},
                      // No threshold and no points: no division by zero.
                      FlagCase{225.f, 250.f, 0, false}, FlagCase{250.f, 250.f, 250, true},
                      FlagCase{100.f, 100.f, 250, false}));

TEST(ScoreManagerTest, AddScoreSetsTheShipsFlagAndLogsIt) {
    run_test::RunScene scene;
    // From 230, 25 points give 255, which is 5 past Ship0's threshold of 250; that 5 is the modulo
    // value in the log line.
    scene.score->score = 230.f;
    scene.score->AddScore(25);
    EXPECT_TRUE(scene.ship->validToIncreaseSpeed);
    EXPECT_TRUE(scene.h.log().Contains(
        "Valid to Increase Speed: True | Score Difference: 25 | Modulo Value: 5"));
}

}  // namespace
}  // namespace game
