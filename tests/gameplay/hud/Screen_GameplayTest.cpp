// The in-run HUD as built for the gameplay scene: its setters, the hearts row, the lane-limit
// warnings, the pause button and the heat bar's visibility across a pause.

#include "gameplay/hud/Screen_Gameplay.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/hud/HudContent.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "gameplay/hud/PlayerUIHeart.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "online/MasterDataHolder.h"

namespace game {
namespace {

// Stands in for the front end's settings screen: the lookup goes by class name.
class Screen_Settings : public BaseUIScreen {};

// What a test can vary before Build. The two durations differ on purpose of telling them apart:
// with 2 s left the ring is at 0.5 when measured against the registry's 4 s but at 0.4 against the
// ship's 5 s.
struct HudScene {
    /// The registry's multiplier duration for ship 0; nullopt: no registry entry at all.
    std::optional<float> registryDuration = 4.f;
    float shipDuration = 5.f;
    int hearts = 3;
    int initBurnOut = 50;
    bool withSettingsScreen = false;
};

class Screen_GameplayTest : public ::testing::Test {
protected:
    // Stores the tutorial mark, builds the scene, runs two frames and only then looks up the HUD.
    // ship and hud are null before this call, and changes to the HudScene after it have no effect.
    void Build(const HudScene& scene = {}) {
        // The tutorial is done, so the run starts with the heat bar shown.
        engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
        h.BuildScene([&] {
            auto& holder =
                engine::GameObject::Create("MasterDataHolder").AddComponent<MasterDataHolder>();
            // With nullopt the holder still exists but its list stays empty, which is a different
            // case from an entry whose duration is 0.
            if (scene.registryDuration) {
                GamePrefabs::SpaceshipData data;
                data.shipStats.scoreMultiplierDuration = *scene.registryDuration;
                holder.prefabs.SpaceshipInfo.push_back(data);
            }
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.SetTag("Player");
            ship = &player.AddComponent<PlayableSpaceship>();
            ship->settings.heartValue = scene.hearts;
            ship->settings.initBurnOut = scene.initBurnOut;
            ship->settings.scoreMultiplierDuration = scene.shipDuration;
            // The lane limit that the limiter tests count on: their expected alphas change if this
            // value does.
            ship->MinMaxDistance = 1000.f;
            auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
            if (scene.withSettingsScreen) {
                auto& settings =
                    engine::GameObject::Create("Screen_Settings").AddComponent<Screen_Settings>();
                sm.uiScreens.emplace_back(settings);
                // The screen is registered but closed, so finding it enabled later proves that the
                // pause button opened it.
                settings.Deactivate();
            }
            // Built last, when the ship, the registry and the screen manager are already in the
            // scene.
            ASSERT_TRUE(content::BuildHudAndTutorial());
        });
        h.Step(2);
        hud = ScreenManager::Instance()->GetScreen<Screen_Gameplay>();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->IsScreenEnabled());
    }

    int FilledHearts() const {
        int filled = 0;
        // An empty slot in the list counts as not filled instead of being dereferenced.
        for (const auto& heart : hud->heartUIList) filled += heart && heart->IsFilled() ? 1 : 0;
        return filled;
    }

    engine::testing::Harness h;
    PlayableSpaceship* ship = nullptr;
    Screen_Gameplay* hud = nullptr;
};

TEST_F(Screen_GameplayTest, FirstActivationBuildsTheRowAndShowsTheStartingHeat) {
    Build();
    EXPECT_EQ(hud->heartUIList.size(), 3u);
    // The container has as many children as the list has icons, so no spare or template icon is
    // left in the row.
    EXPECT_EQ(hud->heartContainer->transform().childCount(), 3);
    EXPECT_EQ(FilledHearts(), 3);
    // This is the scene's initBurnOut of 50, shown before any call to SetText_Heat.
    EXPECT_EQ(hud->heatText->text(), "50.00%");
    // The score and multiplier labels start blank, not as "0" or "x1", until a setter writes to
    // them.
    EXPECT_EQ(hud->scoretext->text(), "");
    EXPECT_EQ(hud->scoreMultipliertext->text(), "");
}

TEST_F(Screen_GameplayTest, ScoreShowsPlainDigits) {
    Build();
    // One million is the row that catches default stream formatting, which would print 1e+06. 12.5
    // keeps its fraction without trailing zeros.
    const struct {
        float score;
        const char* shown;
    } cases[] = {
        {0.f, "0"}, {1234.f, "1234"}, {98765.f, "98765"}, {1000000.f, "1000000"}, {12.5f, "12.5"}};
    for (const auto& c : cases) {
        hud->SetText_Score(c.score);
        EXPECT_EQ(hud->scoretext->text(), c.shown) << c.score;
    }
}

TEST_F(Screen_GameplayTest, MultiplierTextIsEmptyBelowTwo) {
    Build();
    // 1 is the last value with no text and 2 the first with one.
    const struct {
        int multiplier;
        const char* shown;
    } cases[] = {{0, ""}, {1, ""}, {2, "x2"}, {7, "x7"}};
    for (const auto& c : cases) {
        hud->SetText_ScoreMultiplier(c.multiplier);
        EXPECT_EQ(hud->scoreMultipliertext->text(), c.shown) << c.multiplier;
    }
}

// One row of the ring table. fill is the time left divided by the duration in force, held at 1: 2
// s of 4 s gives 0.5, while 8 s of 4 s would be 2 and gives 1.
struct TimerCase {
    const char* name;
    std::optional<float> registryDuration;
    float shipDuration;
    float timeLeft;
    bool ringShown;
    float fill;  // checked only when shown
};

// Deriving from the HUD fixture gives each row its own freshly built scene.
class MultiplierTimerTest : public Screen_GameplayTest,
                            public ::testing::WithParamInterface<TimerCase> {};

TEST_P(MultiplierTimerTest, RingShowsTheFractionLeft) {
    const TimerCase& c = GetParam();
    HudScene scene;
    // Both durations have to be in place before Build, which copies them into the registry entry
    // and the ship's settings.
    scene.registryDuration = c.registryDuration;
    scene.shipDuration = c.shipDuration;
    Build(scene);
    hud->SetText_ScoreMultiplierTimer(c.timeLeft);
    engine::Image& ring = *hud->scoreMultiplierTimerRadial;
    // With no time left the ring's object is switched off, so its fill amount no longer matters
    // and is not compared.
    EXPECT_EQ(ring.gameObject().activeSelf(), c.ringShown);
    if (c.ringShown) {
        EXPECT_FLOAT_EQ(ring.fillAmount(), c.fill);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MultiplierTimerTest,
    ::testing::Values(TimerCase{"Negative", 4.f, 5.f, -1.f, false, 0.f},
                      TimerCase{"Zero", 4.f, 5.f, 0.f, false, 0.f},
                      TimerCase{"Half", 4.f, 5.f, 2.f, true, 0.5f},
                      TimerCase{"TwiceTheDuration", 4.f, 5.f, 8.f, true, 1.f},
                      // No registry entry: the player ship's own tuning (5 s) counts.
                      TimerCase{"NoRegistryEntry", std::nullopt, 5.f, 2.5f, true, 0.5f},
                      // A registry duration of 0: the ship's own tuning again.
                      TimerCase{"RegistryDurationZero", 0.f, 5.f, 1.f, true, 0.2f},
                      // No duration anywhere: a full ring rather than a division by zero.
                      TimerCase{"DurationZeroEverywhere", 0.f, 0.f, 1.f, true, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen_GameplayTest, HeatSetsBarTextAndColour) {
    Build();
    const struct {
        float heat;
        const char* text;
    } cases[] = {{0.f, "0.00%"}, {37.5f, "37.50%"}, {100.f, "100.00%"}};
    for (const auto& c : cases) {
        hud->SetText_Heat(c.heat);
        EXPECT_EQ(hud->heatText->text(), c.text);
        EXPECT_FLOAT_EQ(hud->heatBar->maxValue(), 100.f);
        EXPECT_FLOAT_EQ(hud->heatBar->value(), c.heat);
        // The expected colour is read from the HUD's own gradient at heat / 100, so 37.5 is looked
        // up at 0.375. Restyling the gradient keeps this test valid, while a wrong fraction fails
        // it.
        const engine::Color expected = hud->heatGradient->Evaluate(c.heat / 100.f);
        const engine::Color shown = hud->heatBarFill->color();
        EXPECT_FLOAT_EQ(shown.r, expected.r) << c.heat;
        EXPECT_FLOAT_EQ(shown.g, expected.g) << c.heat;
        EXPECT_FLOAT_EQ(shown.b, expected.b) << c.heat;
    }
    // Full heat: a full bar in the gradient's end colour.
    EXPECT_FLOAT_EQ(hud->heatBar->normalizedValue(), 1.f);
    // These last checks read what the loop left behind, so the row with 100 has to stay the last
    // one in the table.
    const engine::Color end = hud->heatGradient->Evaluate(1.f);
    EXPECT_FLOAT_EQ(hud->heatBarFill->color().r, end.r);
    EXPECT_FLOAT_EQ(hud->heatBarFill->color().g, end.g);
}

TEST_F(Screen_GameplayTest, HeartsRowNeverGrows) {
    Build();
    // All rows run on the same HUD, so their order matters: 5 is cut to the three icons there are,
    // -1 empties the row, and 2 then shows that emptied icons can fill again.
    const struct {
        int hearts;
        int filled;
    } cases[] = {{5, 3}, {-1, 0}, {2, 2}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        hud->UpdateHeartsUI(c.hearts);
        EXPECT_EQ(hud->heartUIList.size(), 3u) << c.hearts;
        EXPECT_EQ(FilledHearts(), c.filled) << c.hearts;
        // The first icons are the filled ones.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hud->heartUIList[static_cast<size_t>(i)]->IsFilled(), i < c.filled);
    }
}

// LimiterAlpha is static, so the table needs no scene.
TEST(Screen_GameplayLimiter, AlphaTable) {
    const struct {
        // x is the ship's position, m the lane limit and t the distance at which the warning
        // starts. The expected alpha is 0.17 * (|x| - t) / (m - t) with the fraction held between
        // 0 and 1: for x = -900, m = 1000 and t = 800 that is 0.17 * 100 / 200 = 0.085. When m is
        // equal to t or below it there is no span to fade over, and the alpha is 0 instead of the
        // result of a division by zero or by a negative number.
        float x, m, t, alpha;
    } cases[] = {
        {-800.f, 1000.f, 800.f, 0.f},    {-900.f, 1000.f, 800.f, 0.085f},
        {-1200.f, 1000.f, 800.f, 0.17f}, {900.f, 1000.f, 800.f, 0.085f},
        {1000.f, 1000.f, 800.f, 0.17f},  {-500.f, 1000.f, 800.f, 0.f},
        {0.f, 1000.f, 800.f, 0.f},       {-900.f, 800.f, 800.f, 0.f},
        {-2000.f, 700.f, 800.f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Screen_Gameplay::LimiterAlpha(c.x, c.m, c.t), c.alpha, 1e-6f)
            << "x " << c.x << " m " << c.m;
}

TEST_F(Screen_GameplayTest, LimitersFollowTheShipAndKeepTheirColour) {
    Build();
    // Taken before the ship moves, to show at the end that only the alpha was changed.
    const engine::Color leftColour = hud->leftLimiter->color();
    const struct {
        // The sign of x picks the side: a negative x lights the left limiter and a positive one
        // the right, never both. With the limit at 1000, an alpha of 0.085 at 900 means that the
        // fade starts at 800.
        float x, left, right;
    } cases[] = {{-800.f, 0.f, 0.f},
                 {-900.f, 0.085f, 0.f},
                 {-1200.f, 0.17f, 0.f},
                 {900.f, 0.f, 0.085f},
                 {0.f, 0.f, 0.f}};
    for (const auto& c : cases) {
        ship->transform().SetPosition({c.x, 0.f, 0.f});
        // The limiters follow the ship in the frame update, so moving it is not enough by itself.
        h.Step(1);
        EXPECT_NEAR(hud->leftLimiter->color().a, c.left, 1e-6f) << c.x;
        EXPECT_NEAR(hud->rightLimiter->color().a, c.right, 1e-6f) << c.x;
    }
    EXPECT_FLOAT_EQ(hud->leftLimiter->color().r, leftColour.r);
    EXPECT_FLOAT_EQ(hud->leftLimiter->color().g, leftColour.g);
}

TEST_F(Screen_GameplayTest, NearMissGoesToTheLogOnly) {
    Build();
    // Kept for comparison, as a near miss must not write to the score label.
    const std::string score = hud->scoretext->text();
    hud->SetText_NearMiss(4);
    EXPECT_TRUE(h.log().Contains("Near Miss: 4"));
    EXPECT_EQ(hud->scoretext->text(), score);
}

TEST_F(Screen_GameplayTest, HeatBarFollowsUpdateBurnOut) {
    Build();
    // The broadcast acts at once: the bar and its text are checked without a frame in between.
    engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, false);
    EXPECT_FALSE(hud->heatBar->gameObject().activeSelf());
    EXPECT_FALSE(hud->heatText->gameObject().activeSelf());
    engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, true);
    EXPECT_TRUE(hud->heatBar->gameObject().activeSelf());
    EXPECT_TRUE(hud->heatText->gameObject().activeSelf());
}

TEST_F(Screen_GameplayTest, HeatBarIsShownAgainAfterAPause) {
    Build();
    ScreenManager& sm = *ScreenManager::Instance();
    // The tutorial's first step hides the bar; the player pauses; the heat step shows it while
    // the HUD is closed; the HUD opens again.
    engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, false);
    sm.DeactivateScreen<Screen_Gameplay>();
    // The HUD is closed at this moment. If it lost events while closed and did not catch up on
    // opening, the bar would stay hidden for the rest of the run.
    engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, true);
    sm.ActivateScreen<Screen_Gameplay>();
    EXPECT_TRUE(hud->heatBar->gameObject().activeSelf());
    EXPECT_TRUE(hud->heatText->gameObject().activeSelf());
    // And it keeps listening after the pause.
    engine::EventBroadcaster::Broadcast(EventVariables::updateBurnOut, false);
    EXPECT_FALSE(hud->heatBar->gameObject().activeSelf());
}

TEST_F(Screen_GameplayTest, PauseButtonOpensTheSettingsScreen) {
    HudScene scene;
    scene.withSettingsScreen = true;
    Build(scene);
    ScreenManager& sm = *ScreenManager::Instance();
    engine::testing::UiDriver ui;
    // Goes through the UI driver by object name, so the button has to be found and be clickable,
    // which a direct onClick call would not show.
    ASSERT_TRUE(ui.Click("btn_pause")) << ui.lastError();
    h.Step(1);
    EXPECT_FALSE(hud->IsScreenEnabled());
    // The lookup has to succeed before the result is dereferenced in the next check.
    ASSERT_NE(sm.GetScreen<Screen_Settings>(), nullptr);
    EXPECT_TRUE(sm.GetScreen<Screen_Settings>()->IsScreenEnabled());
}

struct ScreenSize {
    int width, height;
};

class HudLayoutTest : public Screen_GameplayTest,
                      public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HudLayoutTest, EveryWidgetIsOnScreen) {
    // Set before Build so that the HUD is laid out for this size from its first frame.
    engine::Screen::Set(GetParam().width, GetParam().height);
    Build();
    // The timer ring is switched off at zero, so some time is put on it to have it showing when
    // its rectangle is measured.
    hud->SetText_ScoreMultiplierTimer(1.f);
    const float w = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    engine::testing::UiDriver ui;
    for (const char* name :
         {"lbl_score", "img_scoreMultiplierTimer", "lbl_scoreMultiplier", "HeatBar", "lbl_heat",
          "HeartContainer", "img_leftLimiter", "img_rightLimiter", "btn_pause"}) {
        // The lookup is by object name, so renaming a widget in the HUD content fails here and not
        // in the size checks.
        engine::GameObject* go = ui.FindObject(name);
        ASSERT_NE(go, nullptr) << name;
        const auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << name;
        const engine::Rect r = rt->ScreenRect();
        // An empty rectangle would pass all four bounds below, so the size is checked first.
        EXPECT_GT(r.width, 0.f) << name;
        EXPECT_GT(r.height, 0.f) << name;
        // Half a pixel of slack on each side absorbs rounding in the canvas scaling.
        EXPECT_GE(r.x, -0.5f) << name;
        EXPECT_GE(r.y, -0.5f) << name;
        EXPECT_LE(r.x + r.width, w + 0.5f) << name;
        EXPECT_LE(r.y + r.height, height + 0.5f) << name;
    }
    // The screen size is global state, so it is put back for later tests that do not set one.
    engine::Screen::Set(1080, 1920);
}

// Three aspect ratios: 9:16, the taller 9:20 and the wider 3:4.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{720, 1600},
                                           ScreenSize{1536, 2048}));

TEST_F(Screen_GameplayTest, PauseButtonWithoutASettingsScreenKeepsTheHud) {
    Build();
    // With no settings screen registered, closing the HUD would leave the player with no screen at
    // all, so the click has to leave it open.
    hud->backButton->onClick.Invoke();
    EXPECT_TRUE(hud->IsScreenEnabled());
}

}  // namespace
}  // namespace game
