// Scene 2 as built for the game, driven through its widgets: it opens on the menu, the menu's
// buttons reach their screens (the hangar with its 3D preview among them), the music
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
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/fx/Camera.h"
#include "engine/ui/RawImage.h"
#include "foundation/AudioManager.h"
#include "frontend/hangar/HangarCameraController.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/autopilot/MenuAutopilot.h"
#include "online/RestAPIManager.h"

namespace {

using game::OrvanFlarnScene;

// The scene table, the load calls and the recorded loads all use plain build indices, so the enum
// values are converted once here.
constexpr int kSplash = static_cast<int>(OrvanFlarnScene::SplashScene);
constexpr int kMenu = static_cast<int>(OrvanFlarnScene::Mainmenu);
constexpr int kGameplayLoading = static_cast<int>(OrvanFlarnScene::GameplayLoading);
constexpr int kGameplay = static_cast<int>(OrvanFlarnScene::Gameplay);
constexpr int kGameOver = static_cast<int>(OrvanFlarnScene::GameOver);

/// A scene that loads `next` as soon as it starts.
engine::SceneInfo PassThrough(int index, const char* name, int next) {
    // The target index is captured by value because the builder runs later, each time the scene
    // loads, long after this call has returned.
    return {index, name, [next] {
                engine::GameObject::Create("SceneLoader")
                    .AddComponent<game::content::SceneLoader>()
                    .nextScene = next;
            }};
}

// Each test starts on the menu, reached through the splash scene. The splash, menu and game-over
// scenes use the game's own builders or loader, while loading and gameplay merely pass on to the
// next scene. `loads` records the build index of each loaded scene in order.
class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetScenes({
            {kSplash, "SplashScene",
             [] {
                 // The managers must exist before the menu is built. A failure here leaves only
                 // this builder, so no loader is created and the wait for the menu below fails
                 // too.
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
        // Registered before the first load, so the record also holds the splash and menu loads.
        // Tests that compare it clear it first.
        engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.buildIndex()); });
        h.LoadScene(kSplash);
        ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneIndex() == kMenu; },
                               60));
        h.Step(2);
        // Set once the managers exist. The profile screen shows this name when a test opens it.
        game::RestAPIManager::Instance->restUserInfo.sName = "Nova";
    }

    // When the driver has no answer for a name, the object counts as inactive.
    bool Active(const char* name) { return ui.IsActive(name).value_or(false); }
    // The step lets the click's effect reach the widgets before the next check. A failed click is
    // reported with the driver's error, but the test carries on.
    void Click(const char* name) {
        EXPECT_TRUE(ui.Click(name)) << ui.lastError();
        h.Step(1);
    }
    // Counts over the harness's log, so the number grows with each scene load and is not a count
    // since the last call.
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
    // The profile lies over the menu: the menu screen stays active and only its content is hidden.
    EXPECT_TRUE(Active("Screen_MainMenu"));
    EXPECT_FALSE(Active("mainMenuContent"));
    EXPECT_EQ(ui.Text("Screen_ProfileData/img_Page/lbl_UserName"), "Nova");
    // Other screens have a btn_Close too, so the path picks out the one on this page.
    Click("Screen_ProfileData/img_Page/btn_Close");
    EXPECT_FALSE(Active("Screen_ProfileData"));
    EXPECT_TRUE(Active("mainMenuContent"));
}

TEST_F(MainMenuSceneTest, TheHangarReplacesTheMenuAndItsPreviewIsTheHangarCamerasPicture) {
    Click("btn_Hangar");
    EXPECT_TRUE(Active("Screen_Hangarmenu"));
    // Unlike the profile, the hangar switches off the whole menu screen and not just its content.
    EXPECT_FALSE(Active("Screen_MainMenu"));
    // The preview shows what the hangar camera draws, and that camera is not the screen's.
    auto* view = engine::Find("img_Preview");
    ASSERT_NE(view, nullptr);
    auto* picture = view->GetComponent<engine::RawImage>();
    ASSERT_NE(picture, nullptr);
    auto* cameraObject = engine::Find("HangarCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(picture->texture, nullptr);
    // Both must point to the same texture object, or the preview would show something other than
    // this camera's picture.
    EXPECT_EQ(camera->targetTexture, picture->texture);
    EXPECT_NE(engine::Camera::main(), camera);
    // The hangar view is live and the camera aims at the stand, where the committed ship is.
    auto* controller = game::HangarCameraController::Instance();
    ASSERT_NE(controller, nullptr);
    // The camera with the higher priority has the view. Opening the hangar raises the side camera
    // over the follow camera, and closing it turns the order round again, as checked further down.
    EXPECT_GT(controller->camSide->priority, controller->camFollow->priority);
    // Gives the camera time to settle on its new view before its aim is measured.
    h.Step(60);
    auto* stand = engine::Find("DisplayPoint");
    ASSERT_NE(stand, nullptr);
    const glm::vec3 toStand = stand->transform().position() - camera->transform().position();
    // Both directions have length 1, so the dot product is the cosine of the angle between them.
    // Above 0.99 means the stand is within about 8 degrees of the camera's centre line.
    EXPECT_GT(glm::dot(glm::normalize(toStand), camera->transform().forward()), 0.99f);
    EXPECT_EQ(ui.Text("lbl_ShipName"), "Kestrel");

    // Two steps to the right lead from ship 0 to ship 2.
    Click("btn_Right");
    Click("btn_Right");
    EXPECT_EQ(ui.Text("lbl_ShipName"), "Bulwark");
    Click("Screen_Hangarmenu/img_Page/btn_Close");
    EXPECT_FALSE(Active("Screen_Hangarmenu"));
    EXPECT_TRUE(Active("Screen_MainMenu"));
    EXPECT_TRUE(Active("mainMenuContent"));
    EXPECT_GT(controller->camFollow->priority, controller->camSide->priority);
    // Browsing and closing without selecting leaves the stored choice at 0. The default of -1
    // tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), 0);

    Click("btn_Hangar");
    EXPECT_EQ(ui.Text("lbl_ShipName"), "Kestrel");
    // One step left from the first ship wraps round to the last, the same one that two steps right
    // reached.
    Click("btn_Left");
    EXPECT_EQ(ui.Text("lbl_ShipName"), "Bulwark");
    // Drops the loads from the set-up, so the first entry below is the scene that the select
    // button loads.
    loads.clear();
    Click("btn_Select");
    h.Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), 2);
    ASSERT_FALSE(loads.empty());
    // Only the first load is compared, because the loading scene passes straight on and more loads
    // may already have followed.
    EXPECT_EQ(loads.front(), kGameplayLoading);
}

TEST_F(MainMenuSceneTest, SettingsOpenOverTheMenuAndStoreTheSoundSwitch) {
    Click("btn_Settings");
    EXPECT_TRUE(Active("Screen_Settings"));
    EXPECT_FALSE(Active("mainMenuContent"));
    EXPECT_TRUE(Active("Screen_Settings/img_Page/VolumeSettingsPanel"));
    EXPECT_FALSE(Active("Screen_Settings/img_Page/FlightControlPanel"));
    // Opening the settings from the menu leaves game time running.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    Click("Screen_Settings/img_Page/VolumeSettingsPanel/tgl_Sound");
    // One click stores 1, and that value goes with the switch being off: when the screen is opened
    // again below, its img_on is hidden.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("soundOn", -1), 1);
    // Only the switch that was clicked is written. With no stored value for music, its switch
    // shows on.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("musicOn"));
    Click("Screen_Settings/img_Page/btn_FlightControl");
    EXPECT_FALSE(Active("Screen_Settings/img_Page/VolumeSettingsPanel"));
    EXPECT_TRUE(Active("Screen_Settings/img_Page/FlightControlPanel"));
    Click("Screen_Settings/img_Page/btn_Close");
    EXPECT_FALSE(Active("Screen_Settings"));
    EXPECT_TRUE(Active("mainMenuContent"));
    // Opened again, the switch shows what is stored.
    Click("btn_Settings");
    EXPECT_FALSE(Active("Screen_Settings/img_Page/VolumeSettingsPanel/tgl_Sound/img_switch/img_on"));
    EXPECT_TRUE(Active("Screen_Settings/img_Page/VolumeSettingsPanel/tgl_Music/img_switch/img_on"));
}

// No server reply is scripted here, so this covers only opening and closing the page.
TEST_F(MainMenuSceneTest, LeaderboardOpensOverTheMenuAndClosesBackToIt) {
    Click("btn_Leaderboard");
    EXPECT_TRUE(Active("Screen_Leaderboard"));
    EXPECT_FALSE(Active("mainMenuContent"));
    Click("Screen_Leaderboard/img_Page/btn_Close");
    EXPECT_FALSE(Active("Screen_Leaderboard"));
    EXPECT_TRUE(Active("mainMenuContent"));
}

TEST_F(MainMenuSceneTest, MusicStartsEachTimeTheMenuSceneLoads) {
    EXPECT_EQ(MusicStarts(), 1);
    ASSERT_NE(game::AudioManager::Instance, nullptr);
    EXPECT_TRUE(game::AudioManager::Instance->MusicSource->isPlaying());
    // Leaving for another scene and coming back makes the menu load a second time in the same
    // process, with the managers already built.
    h.LoadScene(kGameOver);
    h.Step(2);
    h.LoadScene(kMenu);
    h.Step(2);
    EXPECT_EQ(MusicStarts(), 2);
}

TEST_F(MainMenuSceneTest, AutopilotPlaysAgainUntilItsRunsAreDoneThenReturnsToTheMenu) {
    // The pilot is told to play three runs and reports each one's number, counting from 1, as it
    // ends.
    game::MenuAutopilot pilot(3);
    std::vector<int> ended;
    pilot.onRunEnded = [&](int run) { ended.push_back(run); };
    loads.clear();
    // The pilot is stepped inside the condition, so it acts each time the condition is checked.
    // The limit of 600 ends the wait if it never finishes.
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
