// The debug HUD's texts, and the timed clearing of its shield, burst, heart and "Collide"
// labels on engine time.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/hud/UI_Manager.h"
#include "gameplay/run/RunTestSupport.h"
#include "gameplay/ships/SpaceshipCharacter.h"

namespace game {
namespace {

// Runs the debug HUD's setters against a small hand-built set of labels and checks the wording,
// the number formats and the moment a label is cleared. The constructor does all the set-up: it
// creates the ship if wanted, wires the labels and the heat bar to the manager and runs one frame,
// so a test can call setters straight away. Each label begins as "old", which makes an untouched
// label recognisable. The timing tests then move engine time to just before and just after the
// expected moment.
class DebugHudScene {
public:
    explicit DebugHudScene(bool withOlderShip = true) {
        h.BuildScene([&] {
            if (withOlderShip) {
                auto& ship =
                    engine::GameObject::Create("OlderShip").AddComponent<SpaceshipCharacter>();
                ship.settings = run_test::Ship0();
                // Has to follow the copy of Ship0, which would overwrite it. The 12 comes back in
                // the first heat text.
                ship.settings.initBurnOut = 12;
            }
            engine::RectTransform& root = engine::RectTransform::Create("DebugHud");
            // Creates a label under the common root and returns a reference that can be assigned
            // straight to the manager's field.
            const auto label = [&](const char* name) {
                engine::RectTransform& r = engine::RectTransform::Create(name, root);
                auto& l = r.gameObject().AddComponent<engine::Label>();
                l.SetText("old");
                return engine::Ref<engine::Label>(&l);
            };
            engine::GameObject& go = engine::GameObject::Create("UI_Manager");
            hud = &go.AddComponent<UI_Manager>();
            hud->heatText = label("heatText");
            hud->nearMissText = label("nearMissText");
            hud->collideText = label("collideText");
            hud->heartText = label("heartText");
            hud->kavachText = label("kavachText");
            hud->bulletText = label("bulletText");
            engine::RectTransform& bar = engine::RectTransform::Create("heatBar", root);
            hud->heatBar.reset(&bar.gameObject().AddComponent<engine::Slider>());
        });
        // The manager's starting texts are expected after this first frame, so all its references
        // are wired before it.
        h.Step(1);
    }

    engine::testing::Harness h;
    UI_Manager* hud = nullptr;
};

TEST(UI_ManagerTest, FirstTextsComeFromTheOlderShipsTuning) {
    DebugHudScene scene;
    EXPECT_EQ(UI_Manager::Instance.get(), scene.hud);
    EXPECT_EQ(scene.hud->heatText->text(), "Heat : 12\u00b0C");
    EXPECT_EQ(scene.hud->heartText->text(), "Heart : 3");
    EXPECT_EQ(scene.hud->nearMissText->text(), "Near Miss : 0");
    EXPECT_EQ(scene.hud->collideText->text(), "");
    EXPECT_EQ(scene.hud->kavachText->text(), "");
    // These two labels are switched off and not merely blank, so their setters have to activate
    // them as well as write the text.
    EXPECT_FALSE(scene.hud->kavachText->gameObject().activeSelf());
    EXPECT_FALSE(scene.hud->bulletText->gameObject().activeSelf());
}

TEST(UI_ManagerTest, WithoutTheOlderShipTheHeatAndHeartTextsStayAndItSaysSo) {
    DebugHudScene scene(false);
    EXPECT_EQ(scene.hud->heatText->text(), "old");
    // The near-miss count starts at 0 and needs nothing from the ship, so it is written even here.
    EXPECT_EQ(scene.hud->nearMissText->text(), "Near Miss : 0");
    EXPECT_TRUE(scene.h.log().Contains("no SpaceshipCharacter"));
}

// set is a plain function pointer, filled from lambdas without captures, and label is a pointer to
// a member. Neither needs a UI_Manager to exist when the table is built; the test applies both to
// its own scene.
struct FormatCase {
    const char* name;
    void (*set)(UI_Manager&);
    engine::Ref<engine::Label> UI_Manager::*label;
    const char* shown;
};

// GoogleTest finds this by name and prints the case by it instead of dumping the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugHudFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The times always carry two decimals: 1.5 is padded to 1.50 and 0.256 is rounded to 0.26. Zero
// hearts is still a text, as only a negative count clears the label.
const FormatCase kFormats[] = {
    {"Heat", [](UI_Manager& u) { u.SetText_Heat(45); }, &UI_Manager::heatText, "Heat : 45\u00b0C"},
    {"NearMiss", [](UI_Manager& u) { u.SetText_NearMiss(3); }, &UI_Manager::nearMissText,
     "Near Miss : 3"},
    {"Heart", [](UI_Manager& u) { u.SetText_Heart(2); }, &UI_Manager::heartText, "Heart : 2"},
    {"HeartZero", [](UI_Manager& u) { u.SetText_Heart(0); }, &UI_Manager::heartText, "Heart : 0"},
    {"KavachTwoDecimals", [](UI_Manager& u) { u.SetText_Kavach(1.5f); }, &UI_Manager::kavachText,
     "Kavach : 1.50s"},
    {"BulletRounded", [](UI_Manager& u) { u.SetText_Bullet(0.256f); }, &UI_Manager::bulletText,
     "Bullet : 0.26s"},
    {"Collide", [](UI_Manager& u) { u.SetText_Collide(); }, &UI_Manager::collideText, "Collide"},
};

TEST_P(DebugHudFormatTest, ShowsTheText) {
    const FormatCase& c = GetParam();
    DebugHudScene scene;
    c.set(*scene.hud);
    // The member pointer selects the reference in this scene's manager, and the outer star follows
    // it to the label.
    engine::Label& label = *(scene.hud->*c.label);
    EXPECT_EQ(label.text(), c.shown);
    EXPECT_TRUE(label.gameObject().activeSelf());
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Setters, DebugHudFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UI_ManagerTest, HeatSetsTheBarOutOfAHundred) {
    DebugHudScene scene;
    scene.hud->SetText_Heat(45);
    EXPECT_FLOAT_EQ(scene.hud->heatBar->maxValue(), 100.f);
    EXPECT_FLOAT_EQ(scene.hud->heatBar->value(), 45.f);
}

TEST(UI_ManagerTest, ANegativeHeartCountEmptiesTheTextAfterASecondAndKeepsTheLabel) {
    DebugHudScene scene;
    scene.hud->SetText_Heart(2);
    // A negative count does not touch the text at once but starts the one-second wait: "Heart : 2"
    // is still there after 0.9 s and gone after 1.1 s.
    scene.hud->SetText_Heart(-1);
    scene.h.RunFor(0.9);
    EXPECT_EQ(scene.hud->heartText->text(), "Heart : 2");
    scene.h.RunFor(0.2);
    EXPECT_EQ(scene.hud->heartText->text(), "");
    EXPECT_TRUE(scene.hud->heartText->gameObject().activeSelf());
}

TEST(UI_ManagerTest, AShieldAtZeroShowsTheLabelThenHidesItEmptyInTheNextFrame) {
    DebugHudScene scene;
    // Puts a real time on the label first, so the zero that follows has something to clear.
    scene.hud->SetText_Kavach(2.f);
    scene.hud->SetText_Kavach(0.f);
    EXPECT_TRUE(scene.hud->kavachText->gameObject().activeSelf());
    // One frame is enough here, unlike the heart and collide labels, which wait a second.
    scene.h.Step(1);
    EXPECT_EQ(scene.hud->kavachText->text(), "");
    EXPECT_FALSE(scene.hud->kavachText->gameObject().activeSelf());
}

TEST(UI_ManagerTest, TheCollideFlashLastsOneSecond) {
    DebugHudScene scene;
    scene.hud->SetText_Collide();
    // 0.9 s and then 1.1 s in total bracket the one-second mark without depending on the exact
    // frame.
    scene.h.RunFor(0.9);
    EXPECT_EQ(scene.hud->collideText->text(), "Collide");
    scene.h.RunFor(0.2);
    EXPECT_EQ(scene.hud->collideText->text(), "");
}

}  // namespace
}  // namespace game
