// A retry in one process: a run ends, the game-over scene's retry button loads the gameplay scene
// again, and the new run starts from scratch (score 0, multiplier 1, the ship's own heat and
// hearts, the world moving again), with the tutorial where the stored completion puts it: skipped
// for a player who finished it, from its first step for one who did not.

#include <gtest/gtest.h>

#include "content/AppManagers.h"
#include "content/RunSeed.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {
namespace {

constexpr int kGameplay = static_cast<int>(OrvanFlarnScene::Gameplay);
constexpr int kGameOver = static_cast<int>(OrvanFlarnScene::GameOver);

class RetryTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        content::RunSeed::Clear();
        GameTime::SetGameplaySpeed(0.f);
        GameplayManager::hasLastRun = false;
        GameplayManager::lastRun = {};
    }
    bool RunUntilScene(int index) {
        return h.RunUntil([&] { return engine::SceneManager::ActiveSceneIndex() == index; }, 600);
    }
    engine::testing::Harness h;
};

TEST_P(RetryTest, TheRetriedRunStartsFromScratch) {
    const bool tutorialDone = GetParam();
    engine::Screen::Set(1080, 1920);
    content::RunSeed::Set(3);
    if (tutorialDone) engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
    h.SetScenes(content::Scenes::BuildList());
    // The app-wide managers outlive the scenes; their socket has no connection, so the saves at
    // the end of the run fail at once and the game-over scene follows.
    h.BuildScene([] { content::BuildAppManagers(); }, "Loading", 1);
    h.LoadScene(kGameplay);
    h.Step(3);

    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    ScoreManager* keeper = ScoreManager::Instance.get();
    ASSERT_TRUE(ship && keeper);
    const PlayerSettings settings = ship->settings;
    // A run that got somewhere: points, a chain of near misses, heat, a heart lost, faster.
    keeper->score = 1234.f;
    ship->AddNearMiss(1);
    ship->AddNearMiss(1);
    ASSERT_EQ(keeper->scoreMultiplier, 3);
    ship->burnOut = 70.f;
    ship->heart = settings.heartValue - 1;
    ship->currentSpaceshipSpeed = settings.forwardSpeed + 150.f;
    ship->HandleContact("Walls", ship->gameObject());
    ASSERT_TRUE(ship->isDead());
    ASSERT_TRUE(RunUntilScene(kGameOver));
    h.Step(2);

    engine::testing::UiDriver ui;
    ASSERT_TRUE(ui.Click("btn_Retry")) << ui.lastError();
    ASSERT_TRUE(RunUntilScene(kGameplay));
    h.Step(3);

    ship = PlayableSpaceship::Instance.get();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ScoreManager::Instance.get(), keeper) << "the keeper survives the scenes";
    EXPECT_FALSE(ship->isDead());
    EXPECT_LT(keeper->score, 1.f) << "reset, then counting from 0 for three frames";
    EXPECT_EQ(keeper->scoreMultiplier, 1);
    EXPECT_EQ(keeper->currentScoreMultiplier, 1);
    EXPECT_FLOAT_EQ(keeper->scoreMultiplierTimer, 0.f);
    EXPECT_EQ(ship->heart, settings.heartValue);
    EXPECT_NEAR(ship->burnOut, static_cast<float>(settings.initBurnOut), 0.5f);
    EXPECT_EQ(ship->nearMiss, 0);
    EXPECT_FLOAT_EQ(ship->currentSpaceshipSpeed, settings.forwardSpeed);
    EXPECT_EQ(ship->speedThresholdsHandled, 0);
    EXPECT_FLOAT_EQ(GameTime::deltaTime, 0.02f) << "the world moves again";

    TutorialManager* tm = TutorialManager::Get();
    ASSERT_NE(tm, nullptr);
    if (tutorialDone) {
        EXPECT_FALSE(tm->IsTutorialRunning());
        EXPECT_TRUE(tm->spawnObstacle && tm->spawnObstacle->activeSelf());
        EXPECT_TRUE(ship->canIncreaseBurnOut);
    } else {
        EXPECT_TRUE(tm->IsTutorialRunning());
        EXPECT_EQ(tm->CurrentStepName(), "Tutorial_Start") << "the tutorial starts over";
        EXPECT_FALSE(tm->spawnObstacle && tm->spawnObstacle->activeSelf());
        EXPECT_FALSE(tm->movedLeft || tm->movedRight || tm->rolled || tm->nearMissed);
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, RetryTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TutorialCompleted" : "TutorialNotCompleted");
});

}  // namespace
}  // namespace game
