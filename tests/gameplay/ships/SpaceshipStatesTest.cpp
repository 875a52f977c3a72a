// The player ship's states: the first move entry sets the starting speed, a roll lasts 0.3 s
// of engine time, speed-ups start at score thresholds, and death is final.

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
