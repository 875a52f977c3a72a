// The player ship's states: the first move entry sets the starting speed, a roll lasts 0.3 s
// of engine time, speed-ups start at score thresholds, and death is final.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameplay/run/RunTestSupport.h"
#include "online/WebSocketManager.h"

namespace game {
namespace {

TEST(SpaceshipStatesTest, FirstMoveEntrySetsTheStartingSpeedAndRollsKeepIt) {
    run_test::RunScene scene;
    EXPECT_EQ(scene.states->currentState(), &scene.states->moveState);
    EXPECT_FLOAT_EQ(scene.ship->currentSpaceshipSpeed, 400.f);
    EXPECT_TRUE(scene.manager->isGamestarted);
    scene.ship->currentSpaceshipSpeed = 500.f;
    scene.ship->SetRawInput(1.f);
    scene.ship->TriggerRoll(1.f);
    EXPECT_EQ(scene.states->currentState(), &scene.states->rollState);
    scene.h.RunFor(0.35);
    EXPECT_EQ(scene.states->currentState(), &scene.states->moveState);
    EXPECT_FLOAT_EQ(scene.ship->currentSpaceshipSpeed, 500.f);
}

TEST(SpaceshipStatesTest, RollMovesBy0Point3SecondsOfRollForceEvenWithTheRunClockStopped) {
    run_test::RunScene scene;
    GameTime::SetGameplaySpeed(0.f);
    const float x0 = scene.ship->transform().position().x;
    scene.ship->SetRawInput(-0.6f);
    scene.ship->TriggerRoll(-0.6f);
    scene.h.RunFor(0.5);
    const float moved = scene.ship->transform().position().x - x0;
    // 0.3 s at 600 units per second, in whole physics steps.
    EXPECT_NEAR(moved, -180.f, 12.f);
}

TEST(SpaceshipStatesTest, SmallInputDoesNotRoll) {
    run_test::RunScene scene;
    scene.ship->TriggerRoll(0.29f);
    EXPECT_EQ(scene.states->currentState(), &scene.states->moveState);
}

TEST(SpaceshipStatesTest, SpeedUpStartsAtAThresholdMultiple) {
    run_test::RunScene scene;
    scene.score->score = 249.f;
    scene.h.Step(2);
    EXPECT_FALSE(scene.states->moveState.isSpeedIncreasing);
    scene.score->score = 250.f;
    scene.h.Step(1);
    EXPECT_TRUE(scene.states->moveState.isSpeedIncreasing);
    EXPECT_FLOAT_EQ(scene.states->moveState.targetSpeedIncrement, 450.f);
    scene.score->score = 260.f;
    scene.h.RunFor(2.5);  // 50 units at 25 per second
    EXPECT_FALSE(scene.states->moveState.isSpeedIncreasing);
    EXPECT_GE(scene.ship->currentSpaceshipSpeed, 450.f);
    EXPECT_LT(scene.ship->currentSpaceshipSpeed, 451.f);
}

// Score sequences, one value per frame (threshold 250, speed-ups of 50 from 400): every
// threshold passed gives one speed-up, however large the step that passed it.
struct SpeedUpCase {
    const char* name;
    std::vector<float> scores;
    int speedUps;
};

void PrintTo(const SpeedUpCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeedUpSequenceTest : public ::testing::TestWithParam<SpeedUpCase> {};

const SpeedUpCase kSpeedUps[] = {
    {"BelowTheFirstThreshold", {0.f, 100.f, 249.9f}, 0},
    {"LandingOnAThreshold", {249.f, 250.f}, 1},
    {"SteppingOverAThreshold", {245.f, 252.f}, 1},
    {"JumpOverTwoThresholdsInOneFrame", {240.f, 510.f}, 2},
    {"StayingPastAThresholdCountsItOnce", {250.f, 250.f, 260.f, 499.f}, 1},
    {"ThreeThresholdsInSteps", {100.f, 260.f, 520.f, 790.f}, 3},
    {"LargeMultiplierSteps", {238.f, 245.f, 252.f, 259.f, 497.f, 504.f}, 2},
};

TEST_P(SpeedUpSequenceTest, EveryThresholdPassedGivesOneSpeedUp) {
    const SpeedUpCase& c = GetParam();
    run_test::RunScene scene;
    for (float s : c.scores) {
        scene.score->score = s;
        scene.h.Step(1);
    }
    // Each speed-up climbs 50 units at 25 per second; they run one after another.
    scene.h.RunFor(2.5 * c.speedUps + 1.0);
    EXPECT_EQ(scene.ship->speedThresholdsHandled, c.speedUps);
    EXPECT_NEAR(scene.ship->currentSpaceshipSpeed, 400.f + 50.f * c.speedUps, 2.f);
    EXPECT_FALSE(scene.states->moveState.isSpeedIncreasing);
}

INSTANTIATE_TEST_SUITE_P(Scores, SpeedUpSequenceTest, ::testing::ValuesIn(kSpeedUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpaceshipStatesTest, SpeedStopsAtTheCapAndNoLaterSpeedUpStarts) {
    run_test::RunScene scene;
    scene.ship->currentSpaceshipSpeed = 880.f;
    scene.score->score = 250.f;
    scene.h.Step(1);
    ASSERT_TRUE(scene.states->moveState.isSpeedIncreasing);
    EXPECT_FLOAT_EQ(scene.states->moveState.targetSpeedIncrement, 930.f);
    scene.h.RunFor(3.0);
    EXPECT_GE(scene.ship->currentSpaceshipSpeed, 900.f);
    EXPECT_LT(scene.ship->currentSpaceshipSpeed, 900.5f) << "the first speed at or above the cap";
    // The speed-up stays under way at the cap, so the next threshold starts nothing.
    scene.score->score = 760.f;
    scene.h.RunFor(3.0);
    EXPECT_TRUE(scene.states->moveState.isSpeedIncreasing);
    EXPECT_EQ(scene.ship->speedThresholdsHandled, 1);
    EXPECT_LT(scene.ship->currentSpaceshipSpeed, 900.5f);
}

TEST(SpaceshipStatesTest, ZeroThresholdNeverStartsASpeedUp) {
    PlayerSettings settings = run_test::Ship0();
    settings.ScoreSpeed_Threshold = 0;
    run_test::RunScene scene(settings);
    scene.score->score = 250.f;
    scene.h.Step(3);
    EXPECT_FALSE(scene.states->moveState.isSpeedIncreasing);
}

TEST(SpaceshipStatesTest, FullRightSteeringBanksTo52Degrees) {
    run_test::RunScene scene;
    scene.ship->SetRawInput(1.f);
    scene.h.RunFor(2.0);
    EXPECT_NEAR(scene.states->moveState.currentZ, -52.f, 0.5f);
}

TEST(SpaceshipStatesTest, HeatAtOneHundredKills) {
    run_test::RunScene scene;
    scene.ship->BurnOutUpdateStatus(true);
    scene.ship->burnOut = 99.99f;
    scene.h.StepFixed(1);
    EXPECT_TRUE(scene.ship->isDead());
    EXPECT_EQ(scene.states->currentState(), &scene.states->deadState);
    EXPECT_FLOAT_EQ(GameTime::deltaTime, 0.f);
    EXPECT_FALSE(scene.states->gameObject().activeSelf()) << "the model is hidden";
}

// Death mid-roll: the roll's end, and rolls asked for after death, leave the ship dead, and the
// death sequence, both saves and the game-over load happen once.
TEST(SpaceshipStatesTest, DeathMidRollStaysDeadWithOneSavePair) {
    run_test::RunScene scene;
    scene.h.SetScenes({{5, "GameOver", [] {}}});
    int gameOverLoads = 0;
    engine::SceneManager::AddSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode) {
        if (s.buildIndex() == 5) ++gameOverLoads;
    });
    // A socket manager without a connection: every save fails at once, which is what loads
    // the game-over scene.
    engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
    scene.h.Step(1);

    scene.ship->SetRawInput(1.f);
    scene.ship->TriggerRoll(1.f);
    ASSERT_EQ(scene.states->currentState(), &scene.states->rollState);
    scene.h.Step(3);
    scene.ship->GameOver();
    scene.ship->GameOver();
    scene.ship->TriggerRoll(-1.f);
    scene.ship->HandleContact("Walls", scene.ship->gameObject());
    EXPECT_EQ(scene.states->currentState(), &scene.states->deadState);
    scene.h.RunFor(1.0);

    EXPECT_TRUE(scene.ship->isDead());
    EXPECT_EQ(run_test::LogCount(scene.h, "Current State: State_Death"), 1u);
    EXPECT_EQ(run_test::LogCount(scene.h, "Current State: State_Move"), 1u)
        << "only the scene start entered the move state";
    EXPECT_EQ(run_test::LogCount(scene.h, "Save Score Emit failed"), 1u);
    EXPECT_EQ(run_test::LogCount(scene.h, "Save Distance Emit failed"), 1u);
    EXPECT_EQ(gameOverLoads, 1);
}

}  // namespace
}  // namespace game
