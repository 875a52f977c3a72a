// The ship's timers: the shield lasts its whole seconds and blocks obstacles only, a bullet
// pick-up fires volleys for the burst's length and cools for as long, and every contact
// cooldown lasts its length of engine time.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

TEST(ShipTimersTest, TheShieldLastsItsWholeSecondsAndBlocksObstaclesOnly) {
    PlayerSettings settings = run_test::Ship0();
    settings.kavachValue = 3.9f;  // added as 3 whole seconds
    run_test::RunScene scene(settings);
    PlayableSpaceship& ship = *scene.ship;
    // The shield follows engine time: the tutorial's slow motion does not stretch it.
    GameTime::SetGameplaySpeed(0.2f);
    ship.HandleContact("C_Kavach", engine::GameObject::Create("Kavach"));
    ASSERT_TRUE(ship.IsKavachActive());
    EXPECT_TRUE(ship.shieldSphere->gameObject().activeSelf());

    scene.h.RunFor(2.9);
    ASSERT_TRUE(ship.IsKavachActive());
    ship.AddNearMiss(1);
    ship.HandleContact("Obstacle", engine::GameObject::Create("Rock"));
    EXPECT_EQ(ship.heart, 3) << "an obstacle passes through the shield";
    EXPECT_EQ(scene.score->scoreMultiplier, 2) << "and keeps the chain";
    EXPECT_FALSE(ship.OnCooldown("Obstacle"));
    // A bullet is not stopped by the shield.
    ship.OnHitByBullet();
    EXPECT_EQ(ship.heart, 2);

    scene.h.RunFor(0.2);
    EXPECT_FALSE(ship.IsKavachActive());
    EXPECT_FALSE(ship.shieldSphere->gameObject().activeSelf());
    ship.HandleContact("Obstacle", engine::GameObject::Create("Rock"));
    EXPECT_EQ(ship.heart, 1) << "after the shield an obstacle hits";
    EXPECT_EQ(scene.score->scoreMultiplier, 1);
}

TEST(ShipTimersTest, ASecondShieldLengthensTheRunningOne) {
    run_test::RunScene scene;  // 5 s per shield
    PlayableSpaceship& ship = *scene.ship;
    ship.HandleContact("C_Kavach", engine::GameObject::Create("Kavach1"));
    scene.h.RunFor(2.0);
    ship.HandleContact("C_Kavach", engine::GameObject::Create("Kavach2"));
    scene.h.RunFor(7.8);
    EXPECT_TRUE(ship.IsKavachActive()) << "5 + 5 seconds from the first pick-up";
    scene.h.RunFor(0.3);
    EXPECT_FALSE(ship.IsKavachActive());
}

TEST(ShipTimersTest, ABulletPickUpFiresForTheBurstAndCoolsForAsLong) {
    PlayerSettings settings = run_test::Ship0();
    settings.fireRate = 0.25f;
    settings.fireDuration = 1.f;
    run_test::RunScene scene(settings);
    PlayableSpaceship& ship = *scene.ship;
    ship.HandleContact("C_Bullet", engine::GameObject::Create("Bullets1"));
    scene.h.RunFor(0.2);
    EXPECT_EQ(run_test::LogCount(scene.h, "Ship is shooting bullets"), 0u)
        << "the first volley leaves one fire interval after the pick-up";

    scene.h.RunFor(0.7);
    engine::GameObject& second = engine::GameObject::Create("Bullets2");
    ship.HandleContact("C_Bullet", second);
    EXPECT_FALSE(second.destroyRequested()) << "within the burst's length the tag cools";

    scene.h.RunFor(0.3);
    const size_t volleys = run_test::LogCount(scene.h, "Ship is shooting bullets");
    EXPECT_GE(volleys, 3u);
    EXPECT_LE(volleys, 4u);
    scene.h.RunFor(1.0);
    EXPECT_EQ(run_test::LogCount(scene.h, "Ship is shooting bullets"), volleys)
        << "the burst has ended";
    engine::GameObject& third = engine::GameObject::Create("Bullets3");
    ship.HandleContact("C_Bullet", third);
    EXPECT_TRUE(third.destroyRequested()) << "after the burst's length a pick-up counts again";
}

TEST(ShipTimersTest, HeatBuildsAtTheTuningsRatePerEngineSecond) {
    run_test::RunScene scene;  // 2 heat points per second
    scene.ship->BurnOutUpdateStatus(true);
    scene.h.RunFor(5.0);
    EXPECT_NEAR(scene.ship->burnOut, 10.f, 0.2f);
}

// Each cooling tag: how long its cooldown lasts, in engine seconds (0: until the next frame).
struct CooldownCase {
    const char* name;
    const char* tag;
    float seconds;
};

void PrintTo(const CooldownCase& c, std::ostream* os) {
    *os << c.name;
}

class CooldownLengthTest : public ::testing::TestWithParam<CooldownCase> {};

const CooldownCase kCooldowns[] = {
    {"Heart", "C_Heart", 0.2f},
    {"Jala", "C_Jala", 0.2f},
    {"Obstacle", "Obstacle", 0.5f},
    {"Star", "C_Star", 0.f},
    {"Kavach", "C_Kavach", 0.f},
    {"BulletBurstLength", "C_Bullet", 1.5f},  // the tuning's fireDuration
};

TEST_P(CooldownLengthTest, TheTagCoolsForItsLength) {
    const CooldownCase& c = GetParam();
    PlayerSettings settings = run_test::Ship0();
    settings.fireDuration = 1.5f;
    run_test::RunScene scene(settings);
    PlayableSpaceship& ship = *scene.ship;
    ship.heart = 2;
    // Slow motion changes nothing: cooldowns follow engine time.
    GameTime::SetGameplaySpeed(0.2f);
    ship.HandleContact(c.tag, engine::GameObject::Create("First"));
    ASSERT_TRUE(ship.OnCooldown(c.tag));
    if (c.seconds > 0.f) {
        scene.h.RunFor(c.seconds - 0.05);
        EXPECT_TRUE(ship.OnCooldown(c.tag));
        scene.h.RunFor(0.1);
    } else {
        scene.h.Step(1);
    }
    EXPECT_FALSE(ship.OnCooldown(c.tag));
}

INSTANTIATE_TEST_SUITE_P(Tags, CooldownLengthTest, ::testing::ValuesIn(kCooldowns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
