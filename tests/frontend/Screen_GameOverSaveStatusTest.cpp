// The game-over screen says when a save of the run has not reached the server, also when the
// failure comes after the screen opened, and says nothing while the saves succeed or are on
// their way.

#include <string>

#include <gtest/gtest.h>

#include "content/GameOverScene.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "frontend/screens/Screen_GameOver.h"
#include "gameplay/GameplayManager.h"

namespace game {
namespace {

class GameOverSaveStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayManager::hasLastRun = true;
        GameplayManager::lastRun = {};
        GameplayManager::lastRun.scoreSent = GameplayManager::lastRun.distanceSent = true;
    }
    void TearDown() override {
        GameplayManager::hasLastRun = false;
        GameplayManager::lastRun = {};
    }
    const std::string& Status() {
        return engine::FindObjectOfType<Screen_GameOver>()->txt_SaveStatus->text();
    }
    engine::testing::Harness h;
};

TEST_F(GameOverSaveStatusTest, SavedRunSaysNothing) {
    RunResult& run = GameplayManager::lastRun;
    run.scoreSaved = run.scoreEnded = run.distanceSaved = run.distanceEnded = true;
    h.BuildScene([] { content::BuildGameOverScene(); });
    h.Step(2);
    EXPECT_EQ(Status(), "");
}

TEST_F(GameOverSaveStatusTest, ALateScoreFailureShowsNotSavedYet) {
    RunResult& run = GameplayManager::lastRun;
    run.distanceSaved = run.distanceEnded = true;
    h.BuildScene([] { content::BuildGameOverScene(); });
    h.Step(2);
    EXPECT_EQ(Status(), "") << "the score save is still on its way";
    run.scoreEnded = true;
    run.scoreFailure = "timed out after 10 s";
    h.Step(1);
    EXPECT_EQ(Status(), "Not saved yet - will retry");
}

TEST_F(GameOverSaveStatusTest, FailedDistanceSaveShowsNotSavedYet) {
    RunResult& run = GameplayManager::lastRun;
    run.scoreSaved = run.scoreEnded = true;
    run.distanceEnded = true;
    h.BuildScene([] { content::BuildGameOverScene(); });
    h.Step(2);
    EXPECT_EQ(Status(), "Not saved yet - will retry");
}

}  // namespace
}  // namespace game
