// The player ship's contacts, as a table: the other object's tag, whether that tag is cooling,
// whether the shield is up and whether the ship has the pick-up's effect decide hearts, heat,
// score, whether the pick-up is taken and whether the tag's cooldown runs.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

// One row of the player's table: a tag, three conditions, then the state expected after a single
// contact. Rows are filled by position, and here shield comes before effect, the reverse of the
// rival's table.
struct ContactCase {
    const char* name;
    const char* tag;
    bool cooling;
    bool shield;
    bool effect;
    int hearts;
    float heat;
    // A difference, not a total: StarAddsPoints expects 25 more than the score just before the
    // contact.
    float scoreGain;
    bool taken;
    bool cooldown;
    // True only for WallsKill, which keeps its 2 hearts and has the shield up: walls end the run
    // without going through the hearts, and the shield does not stop them.
    bool dead;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactTableTest : public ::testing::TestWithParam<ContactCase> {};

// The ship starts every case with 2 of 3 hearts and heat 50.
const ContactCase kCases[] = {
    {"HeartRestoresOne", "C_Heart", false, false, true, 3, 50.f, 0.f, true, true, false},
    {"HeartCooling", "C_Heart", true, false, true, 2, 50.f, 0.f, false, true, false},
    {"HeartWithoutEffect", "C_Heart", false, false, false, 2, 50.f, 0.f, false, false, false},
    {"StarAddsPoints", "C_Star", false, false, true, 2, 50.f, 25.f, true, true, false},
    {"StarWithoutEffect", "C_Star", false, false, false, 2, 50.f, 0.f, false, false, false},
    {"JalaCoolsHeat", "C_Jala", false, false, true, 2, 25.f, 0.f, true, true, false},
    {"JalaCooling", "C_Jala", true, false, true, 2, 50.f, 0.f, false, true, false},
    {"JalaWithoutEffect", "C_Jala", false, false, false, 2, 50.f, 0.f, false, false, false},
    {"ObstacleTakesAHeart", "Obstacle", false, false, true, 1, 50.f, 0.f, false, true, false},
    {"ObstacleWhileShielded", "Obstacle", false, true, true, 2, 50.f, 0.f, false, false, false},
    {"ObstacleCooling", "Obstacle", true, false, true, 2, 50.f, 0.f, false, true, false},
    {"KavachTaken", "C_Kavach", false, false, true, 2, 50.f, 0.f, true, true, false},
    {"KavachCooling", "C_Kavach", true, false, true, 2, 50.f, 0.f, false, true, false},
    {"BulletTaken", "C_Bullet", false, false, true, 2, 50.f, 0.f, true, true, false},
    {"NearMissNoCooldown", "NearMiss", false, false, true, 2, 50.f, 0.f, false, false, false},
    {"WallsKill", "Walls", false, true, true, 2, 50.f, 0.f, false, false, true},
    {"OtherTagIgnored", "Floor", false, false, true, 2, 50.f, 0.f, false, false, false},
};

// Sets the ship up, makes one contact and compares at once, without running a frame, so that heat,
// score and cooldowns cannot change with time in between.
TEST_P(ContactTableTest, ChangesTheShipAsTheTableSays) {
    const ContactCase& c = GetParam();
    run_test::RunScene scene;
    PlayableSpaceship& ship = *scene.ship;
    ship.heart = 2;
    ship.burnOut = 50.f;
    if (c.cooling) ship.StartCooldown(c.tag, 10.f);
    if (c.shield) ship.AddKavach(5);
    // Empties the references the WithoutEffect rows depend on. Those rows expect the contact to do
    // nothing at all: the object stays and no cooldown starts, so the pick-up could still be taken
    // later.
    if (!c.effect) {
        ship.VFX_CollectedHeart.reset();
        ship.VFX_CollectedStar.reset();
        ship.VFX_CollectedJala.reset();
    }
    const float scoreBefore = scene.score->score;
    engine::GameObject* other = &engine::GameObject::Create("Other");
    other->SetTag(c.tag);

    ship.HandleContact(c.tag, *other);

    EXPECT_EQ(ship.heart, c.hearts);
    EXPECT_FLOAT_EQ(ship.burnOut, c.heat);
    EXPECT_FLOAT_EQ(scene.score->score - scoreBefore, c.scoreGain);
    EXPECT_EQ(other->destroyRequested(), c.taken);
    // Must be read in the frame of the contact: the star's and the shield's cooldowns last only
    // until the next frame, as ShipTimersTest.cpp shows, and a step before this line would fail
    // their rows.
    EXPECT_EQ(ship.OnCooldown(c.tag), c.cooldown);
    EXPECT_EQ(ship.isDead(), c.dead);
}

TEST(PlayableSpaceshipTest, TwoHeartsWithinTheCooldownGiveOne) {
    run_test::RunScene scene;
    PlayableSpaceship& ship = *scene.ship;
    ship.heart = 1;
    engine::GameObject& first = engine::GameObject::Create("Heart1");
    engine::GameObject& second = engine::GameObject::Create("Heart2");
    ship.HandleContact("C_Heart", first);
    scene.h.RunFor(0.1);
    ship.HandleContact("C_Heart", second);
    EXPECT_EQ(ship.heart, 2);
    EXPECT_FALSE(second.destroyRequested()) << "the second heart stays in the world";
    // Now 0.25 s after the first heart but only 0.15 s after the second. The third one counts,
    // which also proves that a refused heart does not restart the 0.2 s cooldown; otherwise it
    // would run until 0.3 s.
    scene.h.RunFor(0.15);
    engine::GameObject& third = engine::GameObject::Create("Heart3");
    ship.HandleContact("C_Heart", third);
    EXPECT_EQ(ship.heart, 3) << "after 0.2 s a heart counts again";
}

TEST(PlayableSpaceshipTest, ObstacleAtOneHeartEndsTheRunAndResetsTheChain) {
    run_test::RunScene scene;
    PlayableSpaceship& ship = *scene.ship;
    ship.heart = 1;
    // Each near miss raises the multiplier by one, from 1 to 3 after two. Without this the reset
    // checked below could not be told from a chain that never began.
    ship.AddNearMiss(1);
    ship.AddNearMiss(1);
    ASSERT_EQ(scene.score->scoreMultiplier, 3);
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    ship.HandleContact("Obstacle", rock);
    EXPECT_EQ(ship.heart, 0);
    EXPECT_TRUE(ship.isDead());
    EXPECT_EQ(scene.score->scoreMultiplier, 1);
    // The counter's reset value is 1, not 0.
    EXPECT_EQ(ship.nearMiss, 1);
}

TEST(PlayableSpaceshipTest, BulletHitAtZeroHeartsStillEndsTheRun) {
    run_test::RunScene scene;
    // Written directly, so the ship has no hearts but is not dead yet. The hit must end the run
    // and still not push the count to -1.
    scene.ship->heart = 0;
    scene.ship->OnHitByBullet();
    EXPECT_EQ(scene.ship->heart, 0);
    EXPECT_TRUE(scene.ship->isDead());
}

// The prefix is the same as in the rival's tests; the differing fixture names keep the full test
// names apart.
INSTANTIATE_TEST_SUITE_P(Tags, ContactTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
