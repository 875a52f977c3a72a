// The autopilot's plan: it stays in a free lane, leaves a lane an obstacle is coming down, rolls
// only when steering cannot get out in time, and plays through the real touch path.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/TouchInput.h"
#include "gameplay/run/RunTestSupport.h"

namespace game {
namespace {

// Tests the autopilot on two levels: single decisions taken from Plan, and whole stretches of play
// in which the attached pilot acts through TouchInput. A planning test places its colliders, steps
// one frame, attaches a pilot, gives the result of a physics overlap to Sort and only then calls
// Plan, which works on what was sorted. Plan returns the x to steer for and reports a roll through
// its reference arguments.
void MakeObstacle(const glm::vec3& at, const glm::vec3& size) {
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    rock.SetTag("Obstacle");
    rock.transform().SetPosition(at);
    rock.AddComponent<engine::BoxCollider>().size = size;
}

struct PlanCase {
    const char* name;
    glm::vec3 obstacle;
    glm::vec3 size;
    bool leavesLane;
    bool rolls;
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class AutopilotPlanTest : public ::testing::TestWithParam<PlanCase> {};

// The ship is 80 wide and starts at x = 0, covering -40 to 40. The first obstacle covers 540 to
// 660 and is no threat. The second covers -60 to 60, so the ship must get more than 100 aside. The
// barrier asks for 190 aside at about half the distance, which steering alone cannot manage.
const PlanCase kPlans[] = {
    {"ObstacleInAnotherLaneLeavesTheShipBe",
     {600.f, 0.f, 800.f},
     {120.f, 120.f, 120.f},
     false,
     false},
    {"ObstacleAheadIsSteeredAround", {0.f, 0.f, 800.f}, {120.f, 120.f, 120.f}, true, false},
    {"WideBarrierCloseAheadNeedsARoll", {0.f, 0.f, 420.f}, {300.f, 150.f, 60.f}, true, true},
};

TEST_P(AutopilotPlanTest, ChoosesAsExpected) {
    const PlanCase& c = GetParam();
    run_test::RunScene scene;
    MakeObstacle(c.obstacle, c.size);
    scene.h.Step(1);
    Autopilot& pilot = Autopilot::Attach(AutopilotPolicy::Avoid);
    // The sphere reaches from z = -600 to z = 2400 along the lane, so it takes in every obstacle
    // of the table.
    pilot.Sort(engine::Physics::OverlapSphere({0.f, 0.f, 900.f}, 1500.f));
    bool roll = false;
    float side = 0.f;
    const float target = pilot.Plan({0.f, 0.f, 0.f}, 400.f, *scene.ship, roll, side);
    // Half the obstacle plus half the ship: 60 + 40 = 100 for a box 120 wide.
    const float half = c.size.x * 0.5f + 40.f;
    const bool leaves = std::fabs(target - c.obstacle.x) > half;
    EXPECT_EQ(std::fabs(target) > 1.f, c.leavesLane) << "target " << target;
    // A rolling ship need not be clear of the obstacle sideways, so the distance is required only
    // where steering has to do it alone.
    if (c.leavesLane && !c.rolls) {
        EXPECT_TRUE(leaves) << "target " << target;
    }
    EXPECT_EQ(roll, c.rolls);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutopilotPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutopilotTest, SeekingNearMissesAimsBesideTheObstacle) {
    run_test::RunScene scene;
    // An obstacle off the ship's lane with its near-miss zones on both sides, as the world
    // builds them: boxes 100 wide centred 110 to each side.
    const glm::vec3 at{300.f, 0.f, 800.f};
    MakeObstacle(at, {120.f, 120.f, 120.f});
    engine::GameObject& zones = engine::GameObject::Create("NearMiss");
    zones.SetTag("NearMiss");
    zones.transform().SetPosition(at);
    for (float side : {-1.f, 1.f}) {
        auto& zone = zones.AddComponent<engine::BoxCollider>();
        // The centre is relative to the object at x = 300, so the zones cover 140 to 240 and 360
        // to 460, touching the sides of the obstacle at 240 and 360.
        zone.center = {side * 110.f, 0.f, 0.f};
        zone.size = {100.f, 120.f, 120.f};
        zone.isTrigger = true;
    }
    scene.h.Step(1);
    Autopilot& pilot = Autopilot::Attach(AutopilotPolicy::Avoid);
    pilot.Sort(engine::Physics::OverlapSphere({0.f, 0.f, 900.f}, 1500.f));
    bool roll = false;
    float side = 0.f;

    // Left alone, the obstacle in another lane changes nothing.
    EXPECT_FLOAT_EQ(pilot.Plan({0.f, 0.f, 0.f}, 400.f, *scene.ship, roll, side), 0.f);

    pilot.seekNearMisses = true;
    const float target = pilot.Plan({0.f, 0.f, 0.f}, 400.f, *scene.ship, roll, side);
    EXPECT_FALSE(roll);
    // The ship (80 wide) passes through the nearer zone without touching the obstacle.
    const float shipHi = target + 40.f;
    // The ship's right side must end up between 140 and 240, inside the nearer zone but short of
    // the obstacle, which means a target between 100 and 200.
    EXPECT_LT(shipHi, at.x - 60.f) << "target " << target;
    EXPECT_GT(shipHi, at.x - 160.f) << "target " << target;
}

TEST(AutopilotTest, WallPolicyEndsTheRunThroughTheTouchReader) {
    run_test::RunScene scene;
    // Walls where the level segments put them.
    for (float side : {-1.f, 1.f}) {
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.SetTag("Walls");
        wall.transform().SetPosition({side * 1200.f, 0.f, 0.f});
        wall.AddComponent<engine::BoxCollider>().size = {100.f, 400.f, 2000.f};
    }
    // The pilot plays by touch, so without this reader its steering and taps would not reach the
    // ship.
    engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
    Autopilot& pilot = Autopilot::Attach(AutopilotPolicy::Wall);
    // The frame limit makes a pilot that never reaches the wall fail the test instead of hanging
    // it.
    ASSERT_TRUE(scene.h.RunUntil([&] { return scene.ship->isDead(); }, 60 * 20));
    // The right wall's inner face is at 1150, so a death beyond 1000 was at that wall and not
    // somewhere in the lanes.
    EXPECT_GT(scene.ship->transform().position().x, 1000.f);
    EXPECT_GT(pilot.rollsRequested, 0);
    // The counter above shows that the pilot asked for rolls; the log line shows that the touch
    // reader recognised the taps.
    EXPECT_GT(run_test::LogCount(scene.h, "Double Tap Detected!"), 0u);
}

TEST(AutopilotTest, IdlePolicyNeverTouches) {
    run_test::RunScene scene;
    auto& touch = engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
    Autopilot::Attach(AutopilotPolicy::Idle, 5.f);
    // Stays below the 5 s cap given to Attach, after which the pilot would no longer be idle.
    scene.h.RunFor(4.0);
    EXPECT_FLOAT_EQ(scene.ship->transform().position().x, 0.f);
    // -1 means that no finger is being followed.
    EXPECT_EQ(touch.activeFingerId, -1);
}

TEST(AutopilotTest, ParsesPolicies) {
    EXPECT_EQ(ParseAutopilotPolicy("idle"), AutopilotPolicy::Idle);
    EXPECT_EQ(ParseAutopilotPolicy("wall"), AutopilotPolicy::Wall);
    EXPECT_EQ(ParseAutopilotPolicy("avoid"), AutopilotPolicy::Avoid);
    // Matching is case-sensitive, and an unknown word gives no value instead of a default policy.
    EXPECT_FALSE(ParseAutopilotPolicy("Avoid").has_value());
    EXPECT_FALSE(ParseAutopilotPolicy("").has_value());
}

}  // namespace
}  // namespace game
