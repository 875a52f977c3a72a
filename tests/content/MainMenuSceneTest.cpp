// Scene 2 as built for the game, driven through its widgets: it opens on the menu, the menu's
// buttons reach their screens (or, for screens the scene does not hold yet, nothing), the music
// starts each time the scene loads, and the menu autopilot plays play / play again / main menu
// through the real game-over screen any number of times in one process.

#include "content/MainMenuScene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/AppManagers.h"
#include "content/GameOverScene.h"
#include "content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "foundation/AudioManager.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/autopilot/MenuAutopilot.h"
#include "online/RestAPIManager.h"

namespace {

using game::OrvanFlarnScene;

constexpr int kSplash = static_cast<int>(OrvanFlarnScene::SplashScene);
constexpr int kMenu = static_cast<int>(OrvanFlarnScene::Mainmenu);
constexpr int kGameplayLoading = static_cast<int>(OrvanFlarnScene::GameplayLoading);
constexpr int kGameplay = static_cast<int>(OrvanFlarnScene::Gameplay);
constexpr int kGameOver = static_cast<int>(OrvanFlarnScene::GameOver);

/// A scene that loads `next` as soon as it starts.
engine::SceneInfo PassThrough(int index, const char* name, int next) {
    return {index, name, [next] {
                engine::GameObject::Create("SceneLoader")
                    .AddComponent<game::content::SceneLoader>()
                    .nextScene = next;
            }};
}

class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetScenes({
            {kSplash, "SplashScene",
             [] {
                 ASSERT_TRUE(game::content::BuildAppManagers());
                 engine::GameObject::Create("SceneLoader")
                     .AddComponent<game::content::SceneLoader>()
                     .nextScene = kMenu;
             }},
            {kMenu, "Mainmenu", [] { game::content::BuildMainMenuScene(); }},
            PassThrough(kGameplayLoading, "GameplayLoading", kGameplay),
            // The run itself is not what these tests are about: it ends at once.
            PassThrough(kGameplay, "Gameplay", kGameOver),
            {kGameOver, "GameOver", [] { game::content::BuildGameOverScene(); }},
        });
        engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.buildIndex()); });
        h.LoadScene(kSplash);
        ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneIndex() == kMenu; },
                               60));
        h.Step(2);
        game::RestAPIManager::Instance->restUserInfo.sName = "Nova";
    }

    bool Active(const char* name) { return ui.IsActive(name).value_or(false); }
    void Click(const char* name) {
        EXPECT_TRUE(ui.Click(name)) << ui.lastError();
        h.Step(1);
    }
    int MusicStarts() {
        int n = 0;
        for (const auto& e : h.log().Entries())
            if (e.message == "PlayMusic0") ++n;
        return n;
    }

    engine::testing::Harness h;
    engine::testing::UiDriver ui;
    std::vector<int> loads;
};

TEST_F(MainMenuSceneTest, OpensOnTheMenuWithTheProfileOneClickAway) {
    EXPECT_TRUE(Active("Screen_MainMenu"));
    EXPECT_TRUE(Active("mainMenuContent"));
    EXPECT_FALSE(Active("Screen_ProfileData"));
    Click("btn_Profile");
    EXPECT_TRUE(Active("Screen_ProfileData"));
    EXPECT_TRUE(Active("Screen_MainMenu"));
    EXPECT_FALSE(Active("mainMenuContent"));
    EXPECT_EQ(ui.Text("Screen_ProfileData/img_Page/lbl_UserName"), "Nova");
    Click("Screen_ProfileData/img_Page/btn_Close");
    EXPECT_FALSE(Active("Screen_ProfileData"));
    EXPECT_TRUE(Active("mainMenuContent"));
}

TEST_F(MainMenuSceneTest, ButtonsOfScreensNotInTheSceneOpenNothing) {
    for (const char* button : {"btn_Hangar", "btn_Leaderboard", "btn_Settings"}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_TRUE(Active("Screen_MainMenu"));
        EXPECT_TRUE(Active("mainMenuContent"));
    }
    // And the menu still works.
    Click("btn_Profile");
    EXPECT_TRUE(Active("Screen_ProfileData"));
}

TEST_F(MainMenuSceneTest, MusicStartsEachTimeTheMenuSceneLoads) {
    EXPECT_EQ(MusicStarts(), 1);
    ASSERT_NE(game::AudioManager::Instance, nullptr);
    EXPECT_TRUE(game::AudioManager::Instance->MusicSource->isPlaying());
    h.LoadScene(kGameOver);
    h.Step(2);
    h.LoadScene(kMenu);
    h.Step(2);
    EXPECT_EQ(MusicStarts(), 2);
}

TEST_F(MainMenuSceneTest, AutopilotPlaysAgainUntilItsRunsAreDoneThenReturnsToTheMenu) {
    game::MenuAutopilot pilot(3);
    std::vector<int> ended;
    pilot.onRunEnded = [&](int run) { ended.push_back(run); };
    loads.clear();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            pilot.Step();
            return pilot.finished();
        },
        600));
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
    // Play, then game over three times with play again between them, then the menu.
    EXPECT_EQ(loads, (std::vector<int>{kGameplayLoading, kGameplay, kGameOver, kGameplay,
                                       kGameOver, kGameplay, kGameOver, kMenu}));
    EXPECT_TRUE(Active("Screen_MainMenu"));
}

}  // namespace
