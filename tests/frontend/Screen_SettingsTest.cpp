// The settings panel and its switches: the pause it puts on a run and takes off again, the tab
// highlight, the stored switches of both widgets, and subscriptions that do not pile up over
// repeated openings.

#include "frontend/screens/Screen_Settings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlayCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/AudioManager.h"
#include "foundation/ScreenManager.h"
#include "frontend/items/ToggleState.h"
#include "frontend/items/UIToggleButton.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "gameplay/hud/Screen_Gameplay.h"

namespace game {
namespace {

using engine::RectTransform;

// Runs the settings panel in two hand-built scenes, a menu and a run, and tests the two switch
// widgets apart from it. SetUp loads scene 0 first, because the audio manager made there is still
// used through AudioManager::Instance in the later scenes. A test then calls Enter, which has
// BuildScene fill the fixture's pointers, and OpenSettings, which goes in by that scene's own
// button. The time scale and the stored preferences live outside the screens, so tests check them
// directly and put back or clear what would disturb the next check.
engine::GameObject& Child(engine::Component& parent, const char* name) {
    return RectTransform::Create(name, &parent.transform()).gameObject();
}

/// A highlight widget on an object named `name` with both looks.
UIToggleButton& Highlight(engine::Component& parent, const char* name) {
    engine::GameObject& object = Child(parent, name);
    auto& button = object.AddComponent<UIToggleButton>();
    button.toggleOnVisual.reset(&RectTransform::Create("on", &object.transform()).gameObject());
    button.toggleOffVisual.reset(&RectTransform::Create("off", &object.transform()).gameObject());
    return button;
}

// The screen pointers refer to the scene built last. BuildScene sets them again on every load, so
// a test must not hold on to a screen from before a scene change. After Enter, one of menu and hud
// is null.
class SettingsTest : public ::testing::Test {
protected:
    /// Scene 0 makes the audio manager; scene 2 is the menu with its settings, scene 4 a run with
    /// the HUD and the settings.
    void SetUp() override {
        // The builders run when their scene is loaded, not here, so the screen pointers stay null
        // until Enter is called.
        h.SetScenes({
            {0, "Splash",
             [] { engine::GameObject::Create("AudioManager").AddComponent<AudioManager>(); }},
            {2, "Mainmenu", [this] { BuildScene(true); }},
            {4, "Gameplay", [this] { BuildScene(false); }},
        });
        h.LoadScene(0);
        h.Step();
    }

    // Call this before OpenSettings, which reads the pointers that the scene's builder fills.
    void Enter(int scene) {
        h.LoadScene(scene);
        h.Step();
    }

    void BuildScene(bool menuScene) {
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        // Both are cleared because OpenSettings chooses its way in by hud: a pointer left from an
        // earlier run would send a menu test through the pause button of a screen that is gone.
        menu = nullptr;
        hud = nullptr;
        if (menuScene) {
            menu = &Add<Screen_MainMenu>(canvas);
            menu->mainMenuContent.reset(&Child(*menu, "mainMenuContent"));
        } else {
            hud = &Add<Screen_Gameplay>(canvas);
        }
        settings = &Add<Screen_Settings>(canvas);
        settings->volumeSettingsPanel.reset(&Child(*settings, "volume").transform());
        settings->flightControlPanel.reset(&Child(*settings, "flight").transform());
        UIToggleButton& volumeTab = Highlight(*settings, "btn_Volume");
        UIToggleButton& flightTab = Highlight(*settings, "btn_Flight");
        settings->volumeSettingButton.reset(&volumeTab.transform());
        settings->flightControlButton.reset(&flightTab.transform());
        // The position in this list matters: 0 is the volume tab and 2 the flight tab. Slot 1 is
        // an empty reference on purpose of the layout, so the highlighting has to step over it.
        settings->toggleBtns = {engine::Ref<UIToggleButton>(&volumeTab),
                                engine::Ref<UIToggleButton>(), engine::Ref<UIToggleButton>(&flightTab)};
        settings->_sliderMusic.reset(&Child(*settings, "music").AddComponent<engine::Slider>());
        settings->_sliderSound.reset(&Child(*settings, "sound").AddComponent<engine::Slider>());
    }

    /// Opens the settings the way the scene does: the HUD's pause button in a run, the menu's
    /// settings button in the menu.
    void OpenSettings() {
        // The screen that owns the button is activated before the click, so the panel has
        // something to return to: the HUD in a run, the menu's content in the menu.
        if (hud) {
            manager->ActivateScreen(*hud);
            hud->OnBackButtonClicked();
        } else {
            manager->ActivateScreen(*menu);
            menu->OnClick_Settings();
        }
    }

    // Searches the manager's list of activated screens by address. This is a separate question
    // from IsScreenEnabled, which asks the screen itself.
    bool Opened(const BaseUIScreen& screen) const {
        const auto& list = manager->activatedScreens();
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& s) { return s.get() == &screen; });
    }

    // Names the object after its screen type and enters the screen in the manager's list, so
    // manager must be set before the first call.
    template <class T>
    T& Add(RectTransform& canvas) {
        RectTransform& rt = RectTransform::Create(engine::TypeNameOf<T>(), canvas);
        T& screen = rt.gameObject().AddComponent<T>();
        manager->uiScreens.emplace_back(screen);
        return screen;
    }

    // The time scale is static and outlives the fixture. A test that stops at a failed assertion
    // while the panel is open in a run would otherwise leave it at 0 and freeze the clock for the
    // tests after it.
    void TearDown() override { engine::Time::timeScale = 1.f; }

    engine::testing::Harness h;
    ScreenManager* manager = nullptr;
    Screen_MainMenu* menu = nullptr;
    Screen_Gameplay* hud = nullptr;
    Screen_Settings* settings = nullptr;
};

struct PauseCase {
    const char* name;
    int scene;
    /// How the panel is left; empty leaves it open.
    std::function<void(Screen_Settings&)> leave;
    // Time scale expected between opening and leaving: 0 in scene 4, where the run must stand
    // still, and 1 in scene 2, which is not paused.
    float scaleWhileOpen;
};

class SettingsPauseTest : public SettingsTest, public ::testing::WithParamInterface<PauseCase> {};

// Both scenes are crossed with both ways out, because each exit has to lift the pause itself; one
// that did not would carry a frozen clock into whatever comes next.
const PauseCase kPauseCases[] = {
    {"RunClose", 4, [](Screen_Settings& s) { s.OnClick_Close(); }, 0.f},
    {"RunMainMenu", 4, [](Screen_Settings& s) { s.OnClick_MainMenu(); }, 0.f},
    {"MenuClose", 2, [](Screen_Settings& s) { s.OnClick_Close(); }, 1.f},
    {"MenuMainMenu", 2, [](Screen_Settings& s) { s.OnClick_MainMenu(); }, 1.f},
};

TEST_P(SettingsPauseTest, TimeScaleIsZeroOnlyWhileOpenInARun) {
    const PauseCase& c = GetParam();
    Enter(c.scene);
    OpenSettings();
    ASSERT_TRUE(Opened(*settings));
    // The panel keeps the build index of the scene it was opened in, here 4 or 2.
    EXPECT_EQ(settings->currentIndex, c.scene);
    EXPECT_EQ(engine::Time::timeScale, c.scaleWhileOpen);
    c.leave(*settings);
    // In a run this is a change from 0 back to 1; in the menu the value was 1 all along and must
    // not have been touched.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(settings->IsScreenEnabled());
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsPauseTest, ::testing::ValuesIn(kPauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, CloseInARunReopensTheHudAndTheRunMovesAgain) {
    Enter(4);
    OpenSettings();
    EXPECT_FALSE(hud->IsScreenEnabled());
    // Frames still pass while the panel is open, but a scale of 0 adds nothing to the game time.
    // The later comparison can therefore be exact, although the values are doubles.
    const double before = engine::Time::time;
    h.Step(5);
    EXPECT_EQ(engine::Time::time, before);  // frozen while open
    settings->OnClick_Close();
    EXPECT_TRUE(hud->IsScreenEnabled());
    EXPECT_FALSE(Opened(*settings));
    h.Step(5);
    EXPECT_GT(engine::Time::time, before);
}

TEST_F(SettingsTest, CloseInTheMenuShowsTheMenuContentAgain) {
    Enter(2);
    OpenSettings();
    // Opening hides only the content object; the menu screen itself stays in the activated list,
    // as the last check shows.
    EXPECT_FALSE(menu->mainMenuContent->activeSelf());
    settings->OnClick_Close();
    EXPECT_TRUE(menu->mainMenuContent->activeSelf());
    EXPECT_TRUE(Opened(*menu));
}

TEST_F(SettingsTest, MainMenuLoadsTheMenuScene) {
    Enter(4);
    OpenSettings();
    settings->OnClick_MainMenu();
    // The scene change is checked after a step. The fixture's pointers are not used from here on,
    // since they are replaced when the new scene is built.
    h.Step();
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 2);
}

TEST_F(SettingsTest, OpeningAgainGivesOneSliderHandlerAndCloseOneButtonSound) {
    Enter(2);
    // Two openings with a close between them: a handler added on each opening and not removed
    // would make the counts below 2.
    OpenSettings();
    settings->OnClick_Close();
    OpenSettings();
    AudioManager* audio = AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);
    // One handler per slider, however often the panel opened.
    EXPECT_EQ(settings->_sliderMusic->onValueChanged.listenerCount(), 1);
    EXPECT_EQ(settings->_sliderSound->onValueChanged.listenerCount(), 1);
    // One change of the slider must reach both the audio manager and the stored "Musicvol". The
    // same float is passed through unchanged, so no tolerance is needed, and the default of -1
    // cannot be mistaken for the stored 0.3.
    settings->_sliderMusic->SetValue(0.3f);
    EXPECT_EQ(audio->_setMusicvolume, 0.3f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Musicvol", -1.f), 0.3f);
    // The buttons pressed so far may have made sounds too. Clearing the history leaves just the
    // close to count, and a close handler subscribed twice would give 2.
    engine::AudioSystem::Current().ClearHistory();
    settings->OnClick_Close();
    EXPECT_EQ(audio_testing::Clicks(), 1u);
}

TEST_F(SettingsTest, OpensOnTheVolumeTabWithTheAudioManagersVolumes) {
    Enter(2);
    // The two volumes differ, so sliders wired the wrong way round would be noticed. They are set
    // before opening because the panel takes its slider positions from the audio manager.
    AudioManager::Instance->UpdateBGMusic(0.2f);
    AudioManager::Instance->UpdateSFX(0.8f);
    OpenSettings();
    // The panel is closed from the flight tab, so the second opening shows that it goes back to
    // the volume tab and does not remember the last one.
    settings->OnClick_FlightControl();
    EXPECT_FALSE(settings->volumeSettingsPanel->gameObject().activeSelf());
    EXPECT_TRUE(settings->flightControlPanel->gameObject().activeSelf());
    // The highlight has to follow the panels: slot 0 goes off as slot 2 comes on, and the reverse
    // after reopening.
    EXPECT_FALSE(settings->toggleBtns[0]->IsOn);
    EXPECT_TRUE(settings->toggleBtns[2]->IsOn);
    settings->OnClick_Close();
    OpenSettings();
    EXPECT_TRUE(settings->volumeSettingsPanel->gameObject().activeSelf());
    EXPECT_FALSE(settings->flightControlPanel->gameObject().activeSelf());
    EXPECT_TRUE(settings->toggleBtns[0]->IsOn);
    EXPECT_FALSE(settings->toggleBtns[2]->IsOn);
    EXPECT_FLOAT_EQ(settings->_sliderMusic->value(), 0.2f);
    EXPECT_FLOAT_EQ(settings->_sliderSound->value(), 0.8f);
    // The tab highlight stores nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("btn_Volume"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("btn_Flight"));
}

// ---- The two switch widgets: the stored value cycles absent -> 1 -> 0 under the key.

struct SwitchStep {
    // An empty value means the key must be absent, which is a different result from a stored 0
    // even though both show the switch as on.
    std::optional<int> stored;
    bool shown;
};

// The two widgets are driven by differently named methods, Initialize and Toggle against
// CheckState and UpdateState. A common function shape lets one test run both.
struct SwitchCase {
    const char* name;
    /// Shows the stored switch of `key`, then one click per later step.
    std::function<void(engine::GameObject&, const char* key, int clicks, bool& shownOn)> run;
};

// Only the "on" look is given, so the widget must also work with the other one unset. The look is
// checked here because the caller gets back just the flag, not the widget.
void RunToggleButton(engine::GameObject& object, const char* key, int clicks, bool& shown) {
    auto& button = object.AddComponent<UIToggleButton>();
    button.toggleOnVisual.reset(&RectTransform::Create("on", &object.transform()).gameObject());
    button.Initialize(key);
    for (int i = 0; i < clicks; ++i) button.Toggle();
    shown = button.IsOn;
    EXPECT_EQ(button.toggleOnVisual->activeSelf(), shown);
}

// Both looks are given, and exactly one may be active: the "off" look has to be the opposite of
// the flag.
void RunToggleState(engine::GameObject& object, const char* key, int clicks, bool& shown) {
    auto& widget = object.AddComponent<ToggleState>();
    widget.toggleOn.reset(&RectTransform::Create("on", &object.transform()).gameObject());
    widget.toggleOff.reset(&RectTransform::Create("off", &object.transform()).gameObject());
    widget.CheckState(key);
    for (int i = 0; i < clicks; ++i) widget.UpdateState();
    shown = widget.isOn;
    EXPECT_EQ(widget.toggleOn->activeSelf(), shown);
    EXPECT_EQ(widget.toggleOff->activeSelf(), !shown);
}

class SwitchCycleTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchCycleTest, StoredValueCyclesAbsentOneZero) {
    engine::testing::Harness h;
    // Indexed by the number of clicks. The stored value runs against the look: no clicks leaves
    // the key absent and shows on, the first click stores 1 and shows off, the second stores 0 and
    // shows on again.
    const SwitchStep steps[] = {{std::nullopt, true}, {1, false}, {0, true}};
    for (const char* key : {"soundOn", "musicOn"}) {
        for (int clicks = 0; clicks < 3; ++clicks) {
            SCOPED_TRACE(std::string(key) + " after clicks " + std::to_string(clicks));
            // Every round starts from an absent key. Without this, the 1 stored by the round with
            // one click would make the round with two clicks start from off and end on the wrong
            // value.
            engine::PlayerPrefs::DeleteKey(key);
            bool shown = false;
            // Each round gets a new widget in a new scene, so the number of clicks alone decides
            // the outcome.
            h.BuildScene([&] {
                GetParam().run(engine::GameObject::Create("Switch"), key, clicks, shown);
            });
            const SwitchStep& want = steps[clicks];
            EXPECT_EQ(shown, want.shown);
            // Presence is settled before the value is read, as a missing key would only return the
            // default of -1.
            ASSERT_EQ(engine::PlayerPrefs::HasKey(key), want.stored.has_value());
            if (want.stored) {
                EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), *want.stored);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, SwitchCycleTest,
                         ::testing::Values(SwitchCase{"UIToggleButton", RunToggleButton},
                                           SwitchCase{"ToggleState", RunToggleState}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToggleStateTest, AnyNonZeroStoredValueShowsOffAndAClickStoresZero) {
    engine::testing::Harness h;
    // Clicks write only 1 and 0, so 2 tests how a foreign value is read. It counts as off, and the
    // click then turns the switch on and stores 0; it neither counts down to 1 nor keeps the 2.
    engine::PlayerPrefs::SetInt("soundOn", 2);
    h.BuildScene([] {
        auto& widget = engine::GameObject::Create("Switch").AddComponent<ToggleState>();
        widget.CheckState("soundOn");
        EXPECT_FALSE(widget.isOn);
        widget.UpdateState();
        EXPECT_TRUE(widget.isOn);
    });
    EXPECT_EQ(engine::PlayerPrefs::GetInt("soundOn", -1), 0);
    EXPECT_TRUE(h.log().Contains("CheckState toggleStateNamesoundOnstate2"));
}

TEST(UIToggleButtonTest, WithoutAKeyOnlyTheLookChanges) {
    engine::testing::Harness h;
    h.BuildScene([] {
        auto& button = engine::GameObject::Create("Switch").AddComponent<UIToggleButton>();
        // Initialize is not called, so the widget starts off and the first toggle turns it on.
        // With a key that has no stored value it would have started on, and the first toggle would
        // have turned it off.
        button.Toggle();
        EXPECT_TRUE(button.IsOn);
        button.Toggle();
        EXPECT_FALSE(button.IsOn);
    });
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(""));
    EXPECT_FALSE(h.log().Contains("stateName"));
}

}  // namespace
}  // namespace game
