// The game-over labels: the score cut (not rounded), the best score never below this run's, and
// the distance in kilometres with one decimal, the run's own when its save failed.

#include "frontend/screens/Screen_GameOver.h"

#include <string>

#include <gtest/gtest.h>

#include "content/GameOverScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "online/RestAPIManager.h"

namespace game {
namespace {

// The first fields are inputs for the three sources the screen reads (the score keeper, the user
// info and the last run); the last three are the exact label texts expected.
struct LabelCase {
    const char* name;
    float score;
    int highScore;
    int recordDistance;
    // Goes to hasLastRun. When false, the distance label is expected to come from the record.
    bool runKnown;
    int runDistance;
    bool distanceSaved;
    const char* scoreText;
    const char* bestText;
    const char* distanceText;
};

// Makes GoogleTest print a failing case by name instead of as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverLabelsTest : public ::testing::TestWithParam<LabelCase> {
protected:
    // The last run is static and outlives both the harness and the scene, so without this reset a
    // later test in the same process would start with this case's run.
    void TearDown() override {
        GameplayManager::hasLastRun = false;
        GameplayManager::lastRun = {};
    }
};

// In the failed-save case the record says 300 and the run 4200, so "4.2km" can only come from the
// run. 999 metres are 0.999 km and round to "1.0km". The score 3e10 is beyond the int range and
// stops at 2147483647, which then also beats the record of 0.
const LabelCase kLabels[] = {
    {"ScoreIsCutNotRounded", 99.99f, 500, 2500, false, 0, false, "99", "500", "2.5km"},
    {"BestNeverBelowThisRun", 1200.4f, 800, 0, false, 0, false, "1200", "1200", "0.0km"},
    {"DistanceInKilometres", 10.f, 500, 1500, true, 1500, true, "10", "500", "1.5km"},
    {"DistanceRoundsToOneDecimal", 10.f, 500, 999, true, 999, true, "10", "500", "1.0km"},
    {"FailedSaveShowsTheRunsDistance", 10.f, 500, 300, true, 4200, false, "10", "500", "4.2km"},
    {"HugeScoreSaturates", 3e10f, 0, 0, false, 0, false, "2147483647", "2147483647", "0.0km"},
};

TEST_P(GameOverLabelsTest, ShowWhatTheRunAndTheRecordSay) {
    const LabelCase& c = GetParam();
    engine::testing::Harness h;
    GameplayManager::hasLastRun = c.runKnown;
    // Clears the whole run first, so that only the two fields set below differ from their
    // defaults.
    GameplayManager::lastRun = {};
    GameplayManager::lastRun.distance = c.runDistance;
    GameplayManager::lastRun.distanceSaved = c.distanceSaved;
    h.BuildScene([&] {
        auto& keeper = engine::GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
        keeper.score = c.score;
        auto& rest = engine::GameObject::Create("Rest").AddComponent<RestAPIManager>();
        rest.restUserInfo.nHighScore = c.highScore;
        rest.restUserInfo.nDistance = c.recordDistance;
        content::BuildGameOverScene();
    });
    // The test never opens the screen itself; it is expected to be open after these two frames.
    h.Step(2);
    Screen_GameOver* screen = engine::FindObjectOfType<Screen_GameOver>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsScreenEnabled());
    EXPECT_EQ(screen->currentscore->text(), c.scoreText);
    EXPECT_EQ(screen->txt_PlayerHighScore->text(), c.bestText);
    EXPECT_EQ(screen->txt_PlayerDistance->text(), c.distanceText);
    EXPECT_TRUE(h.log().Contains("Displaying Score"));
}

INSTANTIATE_TEST_SUITE_P(Labels, GameOverLabelsTest, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOverScreenTest, ButtonsLoadTheGameplayAndTheMenuScenes) {
    engine::testing::Harness h;
    int loaded = -1;
    h.SetScenes({{2, "Mainmenu", [] {}}, {4, "Gameplay", [] {}}, {5, "GameOver", [] {
                                                                      content::BuildGameOverScene();
                                                                  }}});
    // Registered before the first load, so `loaded` follows each scene change and a press has to
    // move it on to its own target.
    engine::SceneManager::AddSceneLoaded(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded = s.buildIndex(); });
    h.LoadScene(5);
    h.Step(2);
    engine::FindObjectOfType<Screen_GameOver>()->OnClick_Retry();
    // The click only asks for the load; the check comes after a frame has passed.
    h.Step(1);
    EXPECT_EQ(loaded, 4);
    // The gameplay scene has no game-over screen, so the scene is loaded again and the screen
    // looked up anew before the second button.
    h.LoadScene(5);
    h.Step(2);
    engine::FindObjectOfType<Screen_GameOver>()->OnClick_MainMenu();
    h.Step(1);
    EXPECT_EQ(loaded, 2);
}

TEST(GameOverScreenTest, ClosingTheScreenRestoresTheTimeScale) {
    engine::testing::Harness h;
    h.BuildScene([] { content::BuildGameOverScene(); });
    h.Step(2);
    // Time scale is global state. Closing the screen must set it back to 1 at once, as no frame
    // passes before the check.
    engine::Time::timeScale = 0.f;
    engine::FindObjectOfType<Screen_GameOver>()->Deactivate();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

// Both helpers are static and need no scene, so a failure here points at the formatting and not at
// where the values come from.
TEST(GameOverScreenTest, FormatsDistances) {
    EXPECT_EQ(Screen_GameOver::FormatDistance(1500), "1.5km");
    EXPECT_EQ(Screen_GameOver::FormatDistance(999), "1.0km");
    EXPECT_EQ(Screen_GameOver::FormatDistance(0), "0.0km");
    EXPECT_EQ(Screen_GameOver::FormatScore(250.9f), "250");
}

}  // namespace
}  // namespace game
