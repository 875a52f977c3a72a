// The older player ship: its hearts and heat rules differ from the player ship's. A hit at 1
// heart leaves 0 and the run goes on; the next unshielded hit ends it; heat only falls.

#include <string>

#include <gtest/gtest.h>

#include "content/ShipContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/headless/Harness.h"
#include "gameplay/GameTime.h"
#include "gameplay/run/RunTestSupport.h"
#include "gameplay/ships/SpaceshipCharacter.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {
namespace {

// Builds a small scene around one older ship and drives it by direct calls: a contact by tag, a
// heat step, a heat reduction. Each test makes its own OlderShipScene, which sets the tuning and
// effects, runs one frame so the ship has started, and then lets the test overwrite hearts or
// heat. Results are read from the ship's fields and from its state manager's current state. The
// gameplay speed is static and shared by all scenes, so the fixture sets it on entry and puts it
// back to 0 on exit.
class OlderShipScene {
public:
    OlderShipScene() {
        GameTime::SetGameplaySpeed(1.f);
        h.BuildScene(
            [&] {
                engine::GameObject& root = engine::GameObject::Create("OlderShip");
                ship = &root.AddComponent<SpaceshipCharacter>();
                ship->settings = run_test::Ship0();
                // Set before the first frame, so the ship starts with this heat; the 40s expected
                // below rest on it.
                ship->settings.initBurnOut = 40;
                // Loops over the members' addresses, so the ship's own slots are filled and not
                // copies of them.
                for (auto* fx : {&ship->VFX_CollectedHeart, &ship->VFX_CollectedJala,
                                 &ship->VFX_CollectedStar}) {
                    engine::GameObject& go = engine::GameObject::Create("VFX", &root.transform());
                    fx->reset(&go.AddComponent<engine::ParticleSystem>());
                }
                const engine::Prefab model = content::ShipContent::MakeShipModel("Ship_Test");
                engine::Instantiate(model, &root.transform(), false);
            },
            "Gameplay", 4);
        // This frame lets start-up finish, so that values a test writes afterwards stand.
        h.Step(1);
    }
    ~OlderShipScene() { GameTime::SetGameplaySpeed(0.f); }

    // Without a state manager this is false, so a false alone does not prove the ship started; the
    // first test checks the manager itself.
    bool dead() const {
        const SpaceshipStateManager* sm = ship->stateManager.get();
        return sm && sm->currentState() == &sm->deadState;
    }

    engine::testing::Harness h;
    SpaceshipCharacter* ship = nullptr;
};

TEST(SpaceshipCharacterTest, StartsWithTheTuningsHeartsAndHeatAndIsTheInstance) {
    OlderShipScene scene;
    EXPECT_EQ(SpaceshipCharacter::Instance.get(), scene.ship);
    EXPECT_EQ(scene.ship->heart, 3);
    EXPECT_FLOAT_EQ(scene.ship->burnOut, 40.f);
    ASSERT_NE(scene.ship->stateManager.get(), nullptr);
    // The fixture never fills gunPoints itself: both must be in place once the ship has started
    // with its model.
    EXPECT_EQ(scene.ship->gunPoints.size(), 2u);
}

struct OlderContactCase {
    const char* name;
    const char* tag;
    int heartsBefore;
    bool shield;
    int heartsAfter;
    float heatAfter;
    // Whether the contact asked for the other object to be destroyed.
    bool taken;
    bool dead;
};

// GoogleTest finds this by the argument's namespace and shows the row's name in failure messages.
void PrintTo(const OlderContactCase& c, std::ostream* os) {
    *os << c.name;
}

class OlderShipContactTest : public ::testing::TestWithParam<OlderContactCase> {};

// Heat starts at 40 (the tuning's starting heat); the heat reducer takes 25.
const OlderContactCase kOlder[] = {
    {"ObstacleAtTwoLeavesOne", "Obstacle", 2, false, 1, 40.f, false, false},
    {"ObstacleAtOneLeavesZeroAndFliesOn", "Obstacle", 1, false, 0, 40.f, false, false},
    {"ObstacleAtZeroEndsTheRun", "Obstacle", 0, false, 0, 40.f, false, true},
    {"ObstacleWhileShieldedDoesNothing", "Obstacle", 0, true, 0, 40.f, false, false},
    {"HeartAddsOneBelowFull", "C_Heart", 2, false, 3, 40.f, true, false},
    {"HeartAtFullIsTakenWithoutGain", "C_Heart", 3, false, 3, 40.f, true, false},
    {"JalaReducesTheHeat", "C_Jala", 3, false, 3, 15.f, true, false},
    {"WallsEndTheRun", "Walls", 3, false, 3, 40.f, false, true},
    {"StarIsTaken", "C_Star", 3, false, 3, 40.f, true, false},
};

TEST_P(OlderShipContactTest, FollowsTheOlderShipsRules) {
    const OlderContactCase& c = GetParam();
    OlderShipScene scene;
    SpaceshipCharacter& ship = *scene.ship;
    // Start-up gave 3 hearts, so the row's count has to be written after the scene is built.
    ship.heart = c.heartsBefore;
    if (c.shield) ship.AddKavach(5);
    engine::GameObject& other = engine::GameObject::Create("Other");
    ship.HandleContact(c.tag, other);
    EXPECT_EQ(ship.heart, c.heartsAfter);
    EXPECT_FLOAT_EQ(ship.burnOut, c.heatAfter);
    // No frame runs after the contact, so the request can still be read from the object, and the
    // death below must be immediate.
    EXPECT_EQ(other.destroyRequested(), c.taken);
    EXPECT_EQ(scene.dead(), c.dead);
}

INSTANTIATE_TEST_SUITE_P(Tags, OlderShipContactTest, ::testing::ValuesIn(kOlder),
                         [](const auto& info) { return std::string(info.param.name); });

// Hits fall at 0, 0.3 and 0.6 s. The one at 0.3 s is ignored and must not restart the cooldown, or
// the one at 0.6 s would be ignored too.
TEST(SpaceshipCharacterTest, ASecondHitHalfASecondLaterAtZeroHeartsEndsTheRun) {
    OlderShipScene scene;
    SpaceshipCharacter& ship = *scene.ship;
    ship.heart = 1;
    ship.HandleContact("Obstacle", engine::GameObject::Create("Rock1"));
    EXPECT_EQ(ship.heart, 0);
    EXPECT_FALSE(scene.dead());
    scene.h.RunFor(0.3);
    ship.HandleContact("Obstacle", engine::GameObject::Create("Rock2"));
    EXPECT_FALSE(scene.dead()) << "the obstacle cooldown still runs";
    scene.h.RunFor(0.3);
    ship.HandleContact("Obstacle", engine::GameObject::Create("Rock3"));
    EXPECT_TRUE(scene.dead());
}

TEST(SpaceshipCharacterTest, HeatNeverRisesInFlightButItsOwnHeatStepEndsTheRunAtTheMaximum) {
    OlderShipScene scene;
    SpaceshipCharacter& ship = *scene.ship;
    ship.BurnOutUpdateStatus(true);
    scene.h.RunFor(2.0);
    EXPECT_FLOAT_EQ(ship.burnOut, 40.f) << "nothing runs the older ship's heat step";
    ship.burnOut = 99.99f;
    // The heat step is called by hand outside a frame, so its time step is set here; from 99.99 a
    // single step must reach the maximum.
    engine::Time::deltaTime = 0.02f;
    ship.AddBurnOut();
    EXPECT_TRUE(scene.dead());
}

// 40 less 100 must give 0, not -60.
TEST(SpaceshipCharacterTest, ReducingHeatStopsAtZero) {
    OlderShipScene scene;
    scene.ship->ReduceBurnout(100);
    EXPECT_FLOAT_EQ(scene.ship->burnOut, 0.f);
}

}  // namespace
}  // namespace game
