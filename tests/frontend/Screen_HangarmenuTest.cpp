// The hangar: browsing wraps around, the stand shows the browsed ship and the stats of its
// tuning (or of a stored override) against the hangar's maxima, closing gives the committed ship
// back, select commits and leaves for a run, and positions outside the registry become ship 0.

#include "frontend/screens/Screen_Hangarmenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlayCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/AudioManager.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "frontend/hangar/SpaceshipPreviewManager.h"
#include "frontend/hangar/StatsUpgradeManager.h"
#include "frontend/items/ShipIconSlot.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "online/MasterDataHolder.h"

namespace game {
namespace {

using engine::RectTransform;

/// A ship model as the registry's templates are: an animator and a state machine at its root.
engine::Prefab ShipModel(int id) {
    engine::Prefab prefab;
    prefab.name = "Ship_" + std::to_string(id);
    // The lambda captures nothing, so the prefab can be copied into the registry and built later
    // without depending on anything local to this function.
    prefab.build = [](engine::GameObject& root) {
        // Both components matter to the stand: AFreshStoreGetsShipZeroAndTheModelsCannotFly
        // expects the animator to be kept but disabled and the state manager to be gone.
        root.AddComponent<engine::Animator>().AddState("Idle");
        root.AddComponent<SpaceshipStateManager>();
    };
    return prefab;
}

/// Ship i is "Ship i", 100 * (i + 1) fast, with i + 1 hearts, a fire rate of 0.1 * (i + 1) and
/// a heat rate of i + 1.
GamePrefabs Ships(int count) {
    GamePrefabs registry;
    for (int i = 0; i < count; ++i) {
        GamePrefabs::SpaceshipData ship;
        // The id equals the position in the registry, so the tests can use one number for the
        // stored selection, the override keys and the model on the stand.
        ship.shipID = i;
        ship.shipName = "Ship " + std::to_string(i);
        ship.shipPrefab = ShipModel(i);
        // The stats grow with the position so that no two ships share a value: ship 0 gets speed
        // 100 and 1 heart, ship 2 gets speed 300 and 3 hearts. A label left over from another ship
        // therefore fails its check.
        ship.shipStats.forwardSpeed = 100.f * (i + 1);
        ship.shipStats.heartValue = i + 1;
        ship.shipStats.fireRate = 0.1f * (i + 1);
        ship.shipStats.burnOutRate = i + 1;
        registry.SpaceshipInfo.push_back(ship);
    }
    return registry;
}

// The order of use is fixed: a test stores its preferences, calls Enter, which loads the menu
// scene and so runs BuildMenu, and then OpenHangar. The pointers below are null until Enter has
// run.
class HangarTest : public ::testing::Test {
protected:
    // The scene numbers are taken from the game's own enum, so the harness's scene list and the
    // loads made by the screens refer to the same indices.
    static constexpr int kMenu = static_cast<int>(OrvanFlarnScene::Mainmenu);
    static constexpr int kGameplayLoading = static_cast<int>(OrvanFlarnScene::GameplayLoading);

    void SetUp() override {
        // The AudioManager is created in scene 0 and BuildMenu makes none, so the click counts in
        // the tests rely on it living on when the menu scene is loaded.
        h.SetScenes({
            {0, "Splash",
             [] { engine::GameObject::Create("AudioManager").AddComponent<AudioManager>(); }},
            {kMenu, "Mainmenu", [this] { BuildMenu(); }},
            {kGameplayLoading, "GameplayLoading", [] {}},
        });
        h.LoadScene(0);
        h.Step();
    }

    /// The menu scene with `count` ships, "shipSelected" as stored before it starts.
    void Enter(int count) {
        // Must be set before the load, because BuildMenu reads it to fill the registry.
        shipCount = count;
        h.LoadScene(kMenu);
        // Lets the components of the new scene start, which is when the stored selection is read
        // and the models appear on the stand.
        h.Step(2);
    }

    void BuildMenu() {
        auto& holderObject = engine::GameObject::Create("MasterDataHolder");
        holder = &holderObject.AddComponent<MasterDataHolder>();
        // The registry is filled while the scene is still being built, so it is complete before
        // the preview manager needs it.
        holder->prefabs = Ships(shipCount);
        // Starts from a known value, so that the select test can see it change to Gameplay.
        holder->currentscene = OrvanFlarnScene::Mainmenu;

        engine::GameObject& stand = engine::GameObject::Create("DisplayPoint");
        preview = &engine::GameObject::Create("SpaceshipPreviewManager")
                       .AddComponent<SpaceshipPreviewManager>();
        // The stand's models become children of this transform.
        preview->displayPoint.reset(&stand.transform());
        engine::GameObject::Create("StatsUpgradeManager").AddComponent<StatsUpgradeManager>();

        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        // Both screens go through Add, which also registers them with the manager, so `manager`
        // has to exist by now.
        menu = &Add<Screen_MainMenu>(canvas);
        menu->mainMenuContent.reset(&Child(*menu, "mainMenuContent"));
        hangar = &Add<Screen_Hangarmenu>(canvas);
        hangar->btnLeft = Child(*hangar, "btn_Left").AddComponent<engine::Button>();
        hangar->btnRight = Child(*hangar, "btn_Right").AddComponent<engine::Button>();
        hangar->spaceShipName = Child(*hangar, "lbl_Name").AddComponent<engine::Label>();
        hangar->speedValue = Child(*hangar, "lbl_Speed").AddComponent<engine::Label>();
        hangar->heartValue = Child(*hangar, "lbl_Hearts").AddComponent<engine::Label>();
        hangar->fireRateValue = Child(*hangar, "lbl_FireRate").AddComponent<engine::Label>();
        hangar->burnoutRateValue = Child(*hangar, "lbl_Heat").AddComponent<engine::Label>();
        // Bar parents its slider to `hangar`, so these calls must follow the line that creates the
        // hangar screen.
        hangar->speedSliderValue = Bar("sld_Speed");
        hangar->heartSliderValue = Bar("sld_Hearts");
        hangar->fireRateSliderValue = Bar("sld_FireRate");
        hangar->burnoutSliderValue = Bar("sld_Heat");
    }

    // Creates the screen on an object named after its type and enters it in the manager's list,
    // through which the screens are opened and closed.
    template <class T>
    T& Add(RectTransform& canvas) {
        RectTransform& rt = RectTransform::Create(engine::TypeNameOf<T>(), canvas);
        T& screen = rt.gameObject().AddComponent<T>();
        manager->uiScreens.emplace_back(screen);
        return screen;
    }
    engine::GameObject& Child(engine::Component& parent, const char* name) {
        return RectTransform::Create(name, &parent.transform()).gameObject();
    }
    engine::Slider& Bar(const char* name) {
        auto& bar = Child(*hangar, name).AddComponent<engine::Slider>();
        // With a range of 0 to 1 the slider's value is directly the share of the maximum: a speed
        // of 300 out of 1000 reads 0.3.
        bar.SetMinValue(0.f);
        bar.SetMaxValue(1.f);
        return bar;
    }

    /// Opens the hangar the way the menu's button does.
    void OpenHangar() {
        // The menu is opened first, so that the hangar takes over from an open menu as it does in
        // the game.
        manager->ActivateScreen(*menu);
        menu->OnClick_HangarMenu();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(hangar->IsScreenEnabled());
    }

    /// The positions of the models on the stand that are shown.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        // Empty references are skipped, not reported. Since the positions come out in ascending
        // order, comparing with a vector of one number checks both that this ship is shown and
        // that no other is.
        for (size_t i = 0; i < preview->spaceShips.size(); ++i)
            if (const engine::GameObject* model = preview->spaceShips[i].get();
                model && model->activeSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }

    // Searches the whole log so far and counts only warnings, so the same text logged at another
    // level does not match.
    bool Logged(const std::string& part) {
        const auto entries = h.log().Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
            return e.level == engine::log::Level::Warning &&
                   e.message.find(part) != std::string::npos;
        });
    }

    engine::testing::Harness h;
    int shipCount = 3;
    // Non-owning pointers into the menu scene, set by BuildMenu. They must not be used once that
    // scene has been left.
    MasterDataHolder* holder = nullptr;
    SpaceshipPreviewManager* preview = nullptr;
    ScreenManager* manager = nullptr;
    Screen_MainMenu* menu = nullptr;
    Screen_Hangarmenu* hangar = nullptr;
};

// ---- Browsing.

struct WrapCase {
    // `start` is stored as the selected ship before the scene loads; `shown` is the position
    // expected after a single press.
    const char* name;
    int ships;
    int start;
    /// -1 presses previous, +1 next.
    int press;
    int shown;
};

class HangarWrapTest : public HangarTest, public ::testing::WithParamInterface<WrapCase> {};

// With three ships, previous from 0 leads to 2 and next from 2 leads to 0. With a single ship both
// directions land on 0 again.
const WrapCase kWrapCases[] = {
    {"ThreeShipsPreviousFromFirst", 3, 0, -1, 2},
    {"ThreeShipsNextFromLast", 3, 2, +1, 0},
    {"ThreeShipsPreviousFromMiddle", 3, 1, -1, 0},
    {"ThreeShipsNextFromMiddle", 3, 1, +1, 2},
    {"OneShipPrevious", 1, 0, -1, 0},
    {"OneShipNext", 1, 0, +1, 0},
};

TEST_P(HangarWrapTest, StepsRoundTheRegistryWithASoundAndAFreshDisplay) {
    const WrapCase& c = GetParam();
    engine::PlayerPrefs::SetInt("shipSelected", c.start);
    Enter(c.ships);
    OpenHangar();
    // Stops the test if the hangar did not open on the stored ship, as the expected position after
    // the press would then mean nothing.
    ASSERT_EQ(hangar->currentShipIndex, c.start);
    // Spoil the display, so that only a refresh can set it right again.
    hangar->spaceShipName->SetText("stale");
    // Taken after opening, so that only the sound of the press itself is counted.
    const size_t clicks = audio_testing::Clicks();
    // Through the button, as a player presses it.
    (c.press < 0 ? hangar->btnLeft : hangar->btnRight)->onClick.Invoke();
    EXPECT_EQ(hangar->currentShipIndex, c.shown);
    // With one ship the position stays 0, so there the label's change from "stale" back to "Ship
    // 0" shows that the press refreshed the display.
    EXPECT_EQ(hangar->spaceShipName->text(), "Ship " + std::to_string(c.shown));
    EXPECT_EQ(Shown(), std::vector<int>{c.shown});
    EXPECT_EQ(audio_testing::Clicks(), clicks + 1);
    // Browsing commits nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), c.start);
    // currentShipIndex follows the browsing, while selectedShipIndex keeps the committed ship
    // until a selection is made.
    EXPECT_EQ(hangar->selectedShipIndex, c.start);
}

INSTANTIATE_TEST_SUITE_P(Hangar, HangarWrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarTest, ClosingGivesTheCommittedShipBackAndOpensTheMenu) {
    engine::PlayerPrefs::SetInt("shipSelected", 1);
    Enter(3);
    // The stand shows the committed ship before the hangar has ever been opened.
    EXPECT_EQ(Shown(), std::vector<int>{1});
    OpenHangar();
    EXPECT_FALSE(menu->IsScreenEnabled());
    hangar->ToggleRight();
    // The stand has moved on to ship 2 while the store still says 1, so the close below has
    // something to undo.
    EXPECT_EQ(Shown(), std::vector<int>{2});
    const size_t clicks = audio_testing::Clicks();
    hangar->OnCloseClick();
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), 1);
    EXPECT_FALSE(hangar->IsScreenEnabled());
    EXPECT_TRUE(menu->IsScreenEnabled());
    EXPECT_EQ(audio_testing::Clicks(), clicks) << "the hangar's close plays no sound";
    // Opened again, it starts from the committed ship.
    OpenHangar();
    EXPECT_EQ(hangar->currentShipIndex, 1);
    EXPECT_EQ(hangar->spaceShipName->text(), "Ship 1");
}

// The arrows react only while the hangar is open, and one press moves one ship: 0 to 1 and back to
// 0 after several openings. After the last close a press leaves the position where it was.
TEST_F(HangarTest, ReopeningAddsNoSecondListenerToTheArrows) {
    Enter(3);
    for (int i = 0; i < 3; ++i) {
        OpenHangar();
        hangar->OnCloseClick();
    }
    OpenHangar();
    hangar->btnRight->onClick.Invoke();
    EXPECT_EQ(hangar->currentShipIndex, 1);
    hangar->btnLeft->onClick.Invoke();
    EXPECT_EQ(hangar->currentShipIndex, 0);
    // Closed, the arrows do nothing.
    hangar->OnCloseClick();
    hangar->btnRight->onClick.Invoke();
    EXPECT_EQ(hangar->currentShipIndex, 0);
}

TEST_F(HangarTest, SelectCommitsTheShownShipAndLeavesForARun) {
    Enter(3);
    OpenHangar();
    // Previous from ship 0 wraps to ship 2, so the committed value differs from the default of 0.
    hangar->ToggleLeft();
    const size_t clicks = audio_testing::Clicks();
    hangar->OnSelect();
    EXPECT_EQ(audio_testing::Clicks(), clicks + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), 2);
    EXPECT_EQ(hangar->selectedShipIndex, 2);
    // The holder names the scene the player is heading for, Gameplay, while the scene actually
    // loaded next is the loading scene.
    EXPECT_EQ(holder->currentscene, OrvanFlarnScene::Gameplay);
    // The load takes effect in this frame. The checks on `hangar` come before it because the
    // screen belongs to the menu scene being left.
    h.Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), kGameplayLoading);
}

// ---- The stand.

TEST_F(HangarTest, AFreshStoreGetsShipZeroAndTheModelsCannotFly) {
    // Guards the premise: with a key already stored, the 0 found below would not prove that
    // starting the scene wrote it.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("shipSelected"));
    Enter(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -1), 0);
    ASSERT_EQ(preview->spaceShips.size(), 3u);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    for (const auto& ref : preview->spaceShips) {
        const engine::GameObject* model = ref.get();
        // The checks that follow dereference the model, so the test has to stop here if it is
        // null.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform().parent(), preview->displayPoint.get());
        // Without its state machine the model can't run flight logic on the stand; with its
        // animator disabled it doesn't play its states either.
        EXPECT_EQ(model->GetComponent<SpaceshipStateManager>(), nullptr);
        ASSERT_NE(model->GetComponent<engine::Animator>(), nullptr);
        EXPECT_FALSE(model->GetComponent<engine::Animator>()->enabled());
    }
}

// ---- Stats.

TEST_F(HangarTest, BarsAreTheShipsTuningAgainstTheHangarMaxima) {
    // Ship 2: speed 300, 3 hearts, fire rate 0.3, heat rate 3.
    engine::PlayerPrefs::SetInt("shipSelected", 2);
    Enter(3);
    OpenHangar();
    // The maxima behind these values are 1000 for speed, 5 for hearts, 1 for the fire rate and 5
    // for heat: 300 / 1000 = 0.3 and 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(hangar->speedSliderValue->value(), 0.3f);
    EXPECT_FLOAT_EQ(hangar->heartSliderValue->value(), 0.6f);
    EXPECT_FLOAT_EQ(hangar->fireRateSliderValue->value(), 0.3f);
    EXPECT_FLOAT_EQ(hangar->burnoutSliderValue->value(), 0.6f);
    EXPECT_EQ(hangar->speedValue->text(), "300");
    EXPECT_EQ(hangar->heartValue->text(), "3");
    EXPECT_EQ(hangar->fireRateValue->text(), "0.3");
    EXPECT_EQ(hangar->burnoutRateValue->text(), "3");
}

TEST_F(HangarTest, AStoredOverrideChangesOnlyItsOwnShipAndStat) {
    // The key is made of the ship's id and the stat's name. The stored value replaces the tuning
    // and is not added to it: ship 1 is tuned to 200 but shows 500.
    engine::PlayerPrefs::SetFloat("Ship_1_Speed", 500.f);
    engine::PlayerPrefs::SetFloat("Ship_1_Burnout", 2.f);
    Enter(3);
    OpenHangar();
    // Ship 0 keeps its tuning.
    EXPECT_EQ(hangar->speedValue->text(), "100");
    EXPECT_FLOAT_EQ(hangar->speedSliderValue->value(), 0.1f);
    hangar->ToggleRight();
    EXPECT_EQ(hangar->speedValue->text(), "500");
    EXPECT_FLOAT_EQ(hangar->speedSliderValue->value(), 0.5f);
    EXPECT_EQ(hangar->burnoutRateValue->text(), "2");
    // 2 out of a maximum of 5.
    EXPECT_FLOAT_EQ(hangar->burnoutSliderValue->value(), 0.4f);
    // Hearts have no override; the fire rate has none stored.
    EXPECT_EQ(hangar->heartValue->text(), "2");
    EXPECT_FLOAT_EQ(hangar->fireRateSliderValue->value(), 0.2f);
    hangar->ToggleRight();
    // Moving on to ship 2 brings its own tuning back, so ship 1's override does not linger in the
    // display.
    EXPECT_EQ(hangar->speedValue->text(), "300");
    EXPECT_EQ(hangar->burnoutRateValue->text(), "3");
}

struct UpgradeCase {
    const char* name;
    float current, increment, minValue, maxValue, expected;
};

class UpgradeStatTest : public ::testing::TestWithParam<UpgradeCase> {};

// 0.5 - 0.05 stays inside the limits and gives 0.45; 990 + 50 = 1040 is cut to 1000; 0.1 - 0.05 =
// 0.05 is raised to 0.1.
const UpgradeCase kUpgradeCases[] = {
    {"StepsDown", 0.5f, -0.05f, 0.1f, 1.f, 0.45f},
    {"StopsAtTheMaximum", 990.f, 50.f, 0.f, 1000.f, 1000.f},
    {"StopsAtTheMinimum", 0.1f, -0.05f, 0.1f, 1.f, 0.1f},
};

TEST_P(UpgradeStatTest, ClampsTheSteppedValue) {
    const UpgradeCase& c = GetParam();
    // The function is static and works on its arguments alone, so this test needs no harness or
    // scene.
    EXPECT_FLOAT_EQ(StatsUpgradeManager::UpgradeStat(c.current, c.increment, c.minValue, c.maxValue),
                    c.expected);
}

INSTANTIATE_TEST_SUITE_P(Hangar, UpgradeStatTest, ::testing::ValuesIn(kUpgradeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarTest, SetStatStoresUnderTheShipsKey) {
    Enter(3);
    // The instance exists only after Enter, because BuildMenu creates the manager.
    StatsUpgradeManager* stats = StatsUpgradeManager::Instance();
    ASSERT_NE(stats, nullptr);
    // Nothing is stored yet, so the caller's fallback comes back. After SetStat the stored 0.25
    // wins over the same fallback, while ship 1 still gets 0.7.
    EXPECT_FLOAT_EQ(stats->GetStat(2, "FireRate", 0.7f), 0.7f);
    stats->SetStat(2, "FireRate", 0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Ship_2_FireRate", 0.f), 0.25f);
    EXPECT_FLOAT_EQ(stats->GetStat(2, "FireRate", 0.7f), 0.25f);
    EXPECT_FLOAT_EQ(stats->GetStat(1, "FireRate", 0.7f), 0.7f);
}

// ---- Positions outside the registry.

struct ClampCase {
    const char* name;
    /// Stored before the scene starts, or clicked on a ship slot.
    bool stored;
    // Depending on `stored`, this is either the saved selection or the argument of
    // OnButtonClicked.
    int index;
    int shown;
    bool logged;
};

class HangarClampTest : public HangarTest, public ::testing::WithParamInterface<ClampCase> {};

// Three ships make 0 to 2 the valid positions, so 3 is the first one past the end. The two valid
// cases check that a good position is kept and raises no warning.
const ClampCase kClampCases[] = {
    {"StoredPastTheEnd", true, 3, 0, true},
    {"StoredNegative", true, -1, 0, true},
    {"StoredValid", true, 2, 2, false},
    {"ClickedPastTheEnd", false, 7, 0, true},
    {"ClickedNegative", false, -4, 0, true},
    {"ClickedValid", false, 1, 1, false},
};

TEST_P(HangarClampTest, AnUnknownShipBecomesShipZeroWithAWarning) {
    const ClampCase& c = GetParam();
    // Must precede Enter, since the selection is read when the scene starts.
    if (c.stored) engine::PlayerPrefs::SetInt("shipSelected", c.index);
    Enter(3);
    OpenHangar();
    if (!c.stored) hangar->OnButtonClicked(c.index);
    EXPECT_EQ(hangar->currentShipIndex, c.shown);
    EXPECT_EQ(Shown(), std::vector<int>{c.shown});
    EXPECT_EQ(hangar->spaceShipName->text(), "Ship " + std::to_string(c.shown));
    // The warning quotes the rejected position, for example "ship 7 is not in the registry", and
    // not the 0 that replaces it.
    EXPECT_EQ(Logged("ship " + std::to_string(c.index) + " is not in the registry"), c.logged);
    // Nothing rewrites the store.
    if (c.stored) {
        // The default of -9 matches none of the stored cases, so a deleted key could not pass for
        // the stored -1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("shipSelected", -9), c.index);
    }
}

INSTANTIATE_TEST_SUITE_P(Hangar, HangarClampTest, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarTest, AShipIconClickedReportsItsPositionAndAnUnknownOneShowsShipZero) {
    engine::PlayerPrefs::SetInt("shipSelected", 1);
    Enter(3);
    OpenHangar();
    engine::GameObject& object = Child(*hangar, "ShipIcon");
    auto& button = object.AddComponent<engine::Button>();
    auto& slot = object.AddComponent<ShipIconSlot>();
    slot.iconImage = Child(button, "img_icon").AddComponent<engine::Image>();
    // The callback below holds this vector by reference, so it must live as long as the button can
    // be pressed.
    std::vector<int> reported;
    const auto report = [this, &reported](int32_t index) {
        reported.push_back(index);
        hangar->OnButtonClicked(index);
    };
    slot.Setup(2, "ship_icon_bulwark", report);
    EXPECT_EQ(slot.iconImage->sprite(), "ship_icon_bulwark");
    button.onClick.Invoke();
    EXPECT_EQ(hangar->currentShipIndex, 2);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    // Set up again for a position the registry does not hold: each set-up adds a handler, and
    // every handler reports the slot's last position.
    slot.Setup(9, "ship_icon_bulwark", report);
    // Drops the 2 reported by the first press, so that only the reports of the next one are
    // compared.
    reported.clear();
    button.onClick.Invoke();
    EXPECT_EQ(reported, (std::vector<int>{9, 9}));
    // Both handlers pass 9 on to the hangar, and each time it falls back to ship 0.
    EXPECT_EQ(hangar->currentShipIndex, 0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_TRUE(Logged("ship 9 is not in the registry"));
}

}  // namespace
}  // namespace game
