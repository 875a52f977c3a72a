// The main menu: greets the user record's name, keeps itself open under the overlays it opens
// (hiding only its content), leaves itself as it is for a button whose screen the scene does not
// hold yet, and starts a run through the gameplay-loading scene.

#include "frontend/screens/Screen_MainMenu.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/MenuScreensFixture.h"

namespace menu_testing {
namespace {

TEST_F(MenuScreensTest, MenuGreetsTheUserRecordsName) {
    Build();
    EXPECT_EQ(menu->lbl_UserName->text(), "Nova");
    EXPECT_TRUE(h.log().Contains("Player Username: Nova"));
    rest->restUserInfo.sName = "Vega";
    manager->ActivateScreen(*menu);
    EXPECT_EQ(menu->lbl_UserName->text(), "Vega");
}

struct OverlayCase {
    const char* name;
    std::function<void(game::Screen_MainMenu&)> press;
    /// The screen the button opens, when the scene holds it.
    const char* opens;
};

class MenuOverlayTest : public MenuScreensTest,
                        public ::testing::WithParamInterface<OverlayCase> {};

const OverlayCase kOverlays[] = {
    {"Profile", [](game::Screen_MainMenu& m) { m.OnClick_UserName(); }, "Screen_ProfileData"},
    {"Leaderboard", [](game::Screen_MainMenu& m) { m.OnClick_Leaderboard(); }, nullptr},
    {"Settings", [](game::Screen_MainMenu& m) { m.OnClick_Settings(); }, nullptr},
    {"Hangar", [](game::Screen_MainMenu& m) { m.OnClick_HangarMenu(); }, nullptr},
};

TEST_P(MenuOverlayTest, MenuStaysOnTheOpenedList) {
    const OverlayCase& c = GetParam();
    Build();
    c.press(*menu);
    EXPECT_TRUE(Opened(*menu));
    EXPECT_TRUE(menu->IsScreenEnabled());
    if (c.opens) {
        EXPECT_FALSE(ContentShown());
        ASSERT_EQ(manager->activatedScreens().size(), 2u);
        EXPECT_EQ(manager->activatedScreens().back()->TypeName(), c.opens);
    } else {
        // Not built into this scene yet: the press opens nothing and the menu stays usable.
        EXPECT_TRUE(ContentShown());
        EXPECT_EQ(manager->activatedScreens().size(), 1u);
        EXPECT_TRUE(h.log().Contains("is not part of this scene; the button opens nothing"));
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuOverlayTest, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScreensTest, PlayRecordsTheGameplaySceneAndLoadsTheGameplayLoadingScene) {
    int loaded = -1;
    h.SetScenes({{3, "GameplayLoading", [] {}}});
    Build();
    engine::SceneManager::AddSceneLoaded(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded = s.buildIndex(); });
    holder->currentscene = game::OrvanFlarnScene::GameOver;
    menu->OnClick_Play();
    EXPECT_EQ(holder->currentscene, game::OrvanFlarnScene::Gameplay);
    h.Step(1);
    EXPECT_EQ(loaded, 3);
    EXPECT_TRUE(h.log().Contains("Started Gameplay Scene"));
}

TEST_F(MenuScreensTest, ClearPlayerPrefErasesEveryKey) {
    Build();
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    engine::PlayerPrefs::SetString("emailid", "ann@example.com");
    menu->OnClick_ClearPlayerPref();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid"));
}

}  // namespace
}  // namespace menu_testing
