// The rival ship: its contact table, death and the respawn 10 s of engine time later, bullet
// hits, the ship drawn from the shared generator, the inert rival of a registry that has nothing
// to give, and the move state's lane rules.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/util/Random.h"
#include "gameplay/ships/RivalTestSupport.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace game {
namespace {

using rival_test::RivalScene;
using rival_test::RivalSceneOptions;

// Leaves the graph's runner in the scene but disabled, so that the behaviour graph cannot change
// the rival between a test's set-up and its checks.
RivalSceneOptions NoGraph() {
    RivalSceneOptions o;
    o.graph = false;
    return o;
}

// Rows fill these fields by position: the first flags are cooling, effect, shield, while the
// player's table in PlayableSpaceshipContactTest.cpp has shield before effect. Swapped bools still
// compile, so a row copied between the tables has to be reordered.
struct ContactCase {
    const char* name;
    const char* tag;
    bool cooling;
    // False empties the heart and Jala effect references only, so the flag matters for those two
    // tags and leaves the others as they are.
    bool effect;
    bool shield;
    int hearts;
    float heat;
    bool taken;
    bool cooldown;
    bool marked;
    // Compared in every row, so a row without a reaction expects Heart, the value an untouched
    // rival holds. In HeartRestoresOne it therefore proves nothing alone; marked is what shows the
    // reaction there.
    AI_Collectibles kind;
    // False in every row: starting from 2 hearts, one obstacle leaves 1. Death by contact has its
    // own test below.
    bool dead;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContactCase. Without it a failing case would print the struct's raw bytes instead of its name.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class RivalContactTest : public ::testing::TestWithParam<ContactCase> {};

// Every case starts with 2 hearts (of 3) and heat 50; "marked" means the reaction has a pick-up
// to react to.
const ContactCase kContacts[] = {
    {"JalaCoolsHeat", "C_Jala", false, true, false, 2, 25.f, true, true, true,
     AI_Collectibles::Jala, false},
    {"JalaCooling", "C_Jala", true, true, false, 2, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"JalaWithoutEffect", "C_Jala", false, false, false, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
    {"KavachTaken", "C_Kavach", false, true, false, 2, 50.f, true, true, true,
     AI_Collectibles::Kavach, false},
    {"KavachCooling", "C_Kavach", true, true, false, 2, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"HeartRestoresOne", "C_Heart", false, true, false, 3, 50.f, true, true, true,
     AI_Collectibles::Heart, false},
    {"HeartCooling", "C_Heart", true, true, false, 2, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"HeartWithoutEffect", "C_Heart", false, false, false, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
    {"BulletStartsABurst", "C_Bullet", false, true, false, 2, 50.f, true, true, true,
     AI_Collectibles::Bullet, false},
    {"BulletCooling", "C_Bullet", true, true, false, 2, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"ObstacleTakesAHeart", "Obstacle", false, true, false, 1, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"ObstacleWhileShielded", "Obstacle", false, true, true, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
    {"ObstacleCooling", "Obstacle", true, true, false, 2, 50.f, false, true, false,
     AI_Collectibles::Heart, false},
    {"StarIgnored", "C_Star", false, true, false, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
    {"NearMissIgnored", "NearMiss", false, true, false, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
    {"WallsIgnored", "Walls", false, true, false, 2, 50.f, false, false, false,
     AI_Collectibles::Heart, false},
};

// Each row gets a fresh scene, one contact and no frame afterwards, so what is checked is the
// direct result of HandleContact. JalaCoolsHeat, for example, starts at heat 50 and must end at
// 25, with 2 hearts kept, the object taken and the tag cooling.
TEST_P(RivalContactTest, ChangesTheRivalAsTheTableSays) {
    const ContactCase& c = GetParam();
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.heart = 2;
    rival.burnOut = 50.f;
    // Ten seconds cannot run out here because no frame follows. In the cooling rows the cooldown
    // expected at the end is this one, not one started by the contact.
    if (c.cooling) rival.StartCooldown(c.tag, 10.f);
    if (c.shield) rival.AddKavach(5);
    if (!c.effect) {
        rival.VFX_CollectedHeart.reset();
        rival.VFX_CollectedJala.reset();
    }
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.SetTag(c.tag);

    rival.HandleContact(c.tag, other);

    EXPECT_EQ(rival.heart, c.hearts);
    EXPECT_FLOAT_EQ(rival.burnOut, c.heat);
    // Reads the request flag, not the object's absence: with no frame stepped, the object can
    // still be inspected.
    EXPECT_EQ(other.destroyRequested(), c.taken);
    EXPECT_EQ(rival.OnCooldown(c.tag), c.cooldown);
    EXPECT_EQ(rival.hasCollected, c.marked);
    EXPECT_EQ(rival.collectedItem, c.kind);
    EXPECT_EQ(rival.isDead(), c.dead);
}

// The lambda turns each row's name into the suffix of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, RivalContactTest, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one death from the contact to the respawn. The first half checks the state in the very
// frame of the death, the second half the timing and what comes back.
TEST(RivalTest, ObstacleAtOneHeartKillsAndTheRivalReturnsAfterExactlyTenSeconds) {
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    ASSERT_NE(scene.states, nullptr);
    engine::GameObject& model = rival.spaceshipModel->gameObject();
    engine::Collider& trigger = *rival.GetComponent<engine::Collider>();
    // With one heart left a single obstacle is fatal. Heat, the three flags and the preferred
    // pick-up are then moved away from their reset values, since otherwise the checks after the
    // death could pass without any reset.
    rival.heart = 1;
    rival.burnOut = 70.f;
    rival.inAttackMode = rival.ignoreObstacle = rival.isAvoiding = true;
    rival.prioritizeCollectible = "C_Heart";
    engine::GameObject& rock = engine::GameObject::Create("Rock");

    rival.HandleContact("Obstacle", rock);
    // No frame has run since the contact, so this is the exact engine time of the death.
    const double diedAt = engine::Time::time;

    EXPECT_TRUE(rival.isDead());
    EXPECT_FALSE(model.activeSelf()) << "the model stays hidden through the death entry";
    EXPECT_FALSE(trigger.enabled());
    EXPECT_FLOAT_EQ(rival.burnOut, static_cast<float>(rival.settings.initBurnOut));
    EXPECT_EQ(rival.heart, rival.settings.heartValue) << "the reset runs from the death on";
    EXPECT_FALSE(rival.inAttackMode || rival.ignoreObstacle || rival.isAvoiding);
    EXPECT_FALSE(rival.prioritizeCollectible.has_value());
    EXPECT_FALSE(scene.h.log().Contains("refused")) << "no nested activation change is asked";

    // Stops shortly before the ten seconds are over to prove that the rival is still dead and
    // hidden; a respawn that came too early would fail here.
    ASSERT_TRUE(scene.h.RunUntil([&] { return engine::Time::time - diedAt >= 9.95; }, 1000));
    EXPECT_TRUE(rival.isDead());
    EXPECT_FALSE(model.activeSelf());
    ASSERT_TRUE(scene.h.RunUntil([&] { return !rival.isDead(); }, 10));
    // Time advances in frames, so the respawn is seen on a frame boundary. The tolerance is one
    // frame at 60 per second plus rounding slack: about 9.983 to 10.017 s passes.
    EXPECT_NEAR(engine::Time::time - diedAt, 10.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(model.activeSelf());
    EXPECT_TRUE(trigger.enabled());
    EXPECT_EQ(rival.heart, rival.settings.heartValue);
    EXPECT_EQ(rival.respawns, 1);
}

TEST(RivalTest, PlayerBulletsKillAtZeroHeartsAndLeaveTheHeat) {
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.burnOut = 42.f;
    // Leaves exactly one heart, whatever ship was drawn: with a heartValue of 3 this is two hits,
    // and the third one kills. All hits land in the same frame, so the test also relies on one
    // bullet not blocking the next.
    for (int i = 0; i < rival.settings.heartValue - 1; ++i) rival.OnHitByBullet();
    EXPECT_FALSE(rival.isDead());
    rival.OnHitByBullet();
    EXPECT_TRUE(rival.isDead());
    // Unlike the deaths by obstacle and by heat, which put the heat back to initBurnOut, this one
    // leaves it at 42.
    EXPECT_FLOAT_EQ(rival.burnOut, 42.f);
}

TEST(RivalTest, HeatAtTheMaximumKillsAndResetsTheHeat) {
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    // Starts just under the maximum so that the ordinary build-up of the next two frames crosses
    // it and the death comes from the rival's own update.
    rival.burnOut = 99.99f;
    scene.h.Step(2);
    EXPECT_TRUE(rival.isDead());
    EXPECT_FLOAT_EQ(rival.burnOut, static_cast<float>(rival.settings.initBurnOut));
    EXPECT_TRUE(scene.h.log().Contains("AI BurnOut maxed"));
}

TEST(RivalTest, HeatBuildsFromZeroOnEngineTimeEvenWithTheRunClockStopped) {
    RivalScene scene(NoGraph());
    GameTime::SetGameplaySpeed(0.f);
    // The scene has already run a frame when its constructor returns, so the gain is measured from
    // here and not from zero.
    const float before = scene.rival->burnOut;
    scene.h.RunFor(1.0);
    // One second of engine time must add one second's worth of burnOutRate although the gameplay
    // speed is 0. A rate of 2, for example, accepts a gain from 1.9 to 2.1.
    EXPECT_NEAR(scene.rival->burnOut - before,
                static_cast<float>(scene.rival->settings.burnOutRate), 0.1f);
}

TEST(RivalTest, TheModelsPlayerStateMachineIsSwappedForTheRivals) {
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    ASSERT_NE(scene.states, nullptr);
    scene.h.Step(1);
    EXPECT_EQ(rival.GetComponentInChildren<SpaceshipStateManager>(), nullptr);
    // The rival's state manager has to sit on the same object that spaceshipModel refers to.
    EXPECT_EQ(rival.spaceshipModel.get(), &scene.states->transform());
    EXPECT_EQ(scene.states->currentState(), &scene.states->moveState);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(rival.gunPoints.size(), 2u);
    EXPECT_EQ(rival.gunPoints[0]->gameObject().name(), "GunPoint_L");
    EXPECT_EQ(rival.heart, rival.settings.heartValue);
    EXPECT_TRUE(rival.canIncreaseBurnOut);
}

// Replays the rival's draws: the scene is built from a seed, then the test sets the generator back
// to that seed and makes the same calls in the same order. An extra draw ahead of the rival's, or
// a changed order or range, breaks the match.
TEST(RivalTest, TheShipIsDrawnFromTheSharedGeneratorWithTwoDraws) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        RivalSceneOptions options = NoGraph();
        options.seed = seed;
        RivalScene scene(options);
        engine::Random::InitState(seed);
        const int n = static_cast<int>(rival_test::GameRegistry()->SpaceshipInfo.size());
        const int expected = engine::Random::Range(0, n);
        // Has to follow the ship's draw, since both take the next value of one sequence. This
        // second value is checked only through the log.
        const int test = engine::Random::Range(0, 5);
        const std::string line =
            "Ship Count: " + std::to_string(n) + " | Ship Index: " + std::to_string(expected);
        EXPECT_TRUE(scene.h.log().Contains(line)) << "seed " << seed;
        EXPECT_TRUE(scene.h.log().Contains("Test Count: 5 | Test Index: " + std::to_string(test)));
        const PlayerSettings* stats = rival_test::GameRegistry()->GetSpaceShipStats(expected);
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(scene.rival->settings.burnOutRate, stats->burnOutRate) << "seed " << seed;
        EXPECT_EQ(scene.rival->settings.initBurnOut, stats->initBurnOut) << "seed " << seed;
    }
}

struct InertCase {
    const char* name;
    // How many entries are copied from the game's registry. The copy loop indexes without a check,
    // so this must not exceed the number of ships there.
    int ships;
    bool bindTemplate;
    // Shifts the copied entry's shipID while its place in the list stays the same; MissingTuning
    // uses 5 to get an entry without tuning.
    int shipIdOffset;
    const char* logged;
};

void PrintTo(const InertCase& c, std::ostream* os) {
    *os << c.name;
}

class InertRivalTest : public ::testing::TestWithParam<InertCase> {};

const InertCase kInert[] = {
    {"EmptyRegistry", 0, true, 0, "the registry has no ships"},
    {"MissingTemplate", 1, false, 0, "has no template"},
    {"MissingTuning", 1, true, 5, "has no tuning"},
};

// Builds a registry with one defect per row and checks that the rival ends up without model or
// state machine, logs the reason and survives hits that would otherwise reach its death handling.
TEST_P(InertRivalTest, StaysInertWithALogLineAndShrugsOffBullets) {
    const InertCase& c = GetParam();
    auto registry = std::make_shared<GamePrefabs>();
    const auto full = rival_test::GameRegistry();
    for (int i = 0; i < c.ships; ++i) {
        GamePrefabs::SpaceshipData ship = full->SpaceshipInfo[static_cast<size_t>(i)];
        ship.shipID += c.shipIdOffset;
        // The entry was copied by value, so clearing the builder leaves the full registry as it
        // was.
        if (!c.bindTemplate) ship.shipPrefab.build = nullptr;
        registry->SpaceshipInfo.push_back(std::move(ship));
    }
    RivalSceneOptions options = NoGraph();
    // Set even when it holds no ships: RivalScene falls back to the game's registry only for a
    // null pointer, so an empty one is used as it is.
    options.registry = registry;
    RivalScene scene(options);
    scene.h.Step(3);
    EXPECT_TRUE(scene.h.log().Contains(c.logged));
    EXPECT_EQ(scene.states, nullptr);
    EXPECT_FALSE(scene.rival->spaceshipModel);
    scene.rival->OnHitByBullet();
    scene.rival->OnHitByBullet();
    scene.rival->HandleContact("Obstacle", engine::GameObject::Create("Rock"));
    EXPECT_FALSE(scene.rival->isDead());
    // Searched after the hits, so a line written by them counts as well.
    EXPECT_TRUE(scene.h.log().Contains("has no state machine"));
}

INSTANTIATE_TEST_SUITE_P(Registries, InertRivalTest, ::testing::ValuesIn(kInert),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaneCase {
    const char* name;
    /// x as a fraction of the lane half-width.
    float xFraction;
    // Given to both the rival's target and the move state's current factor, so the step starts
    // with the input already at its target.
    float targetBefore;
    bool avoiding;
    float deltaTime;
    float targetAfter;
};

void PrintTo(const LaneCase& c, std::ostream* os) {
    *os << c.name;
}

class LaneRuleTest : public ::testing::TestWithParam<LaneCase> {};

// The rows place the turning threshold between 0.5 and 0.9 of the half-width. Past it a rival that
// is not avoiding is sent back at full input: 0.9 with target 0.7 gives -1. The rows at the very
// edge have avoiding set, which switches that rule off and leaves the edge rule alone: outward
// input becomes 0, inward input of -0.5 stays.
const LaneCase kLanes[] = {
    {"RightOfTheThresholdTurnsBack", 0.9f, 0.7f, false, 1.f / 60.f, -1.f},
    {"LeftOfTheThresholdTurnsBack", -0.9f, -0.3f, false, 1.f / 60.f, 1.f},
    {"AvoidingKeepsTheActionsTarget", 0.9f, 0.7f, true, 1.f / 60.f, 0.7f},
    {"InsideTheThresholdKeepsTheTarget", 0.5f, 0.4f, false, 1.f / 60.f, 0.4f},
    {"OutwardAtTheRightEdgeStops", 1.f, 1.f, true, 1.f / 60.f, 0.f},
    {"OutwardAtTheLeftEdgeStops", -1.f, -0.5f, true, 1.f / 60.f, 0.f},
    {"InwardAtTheEdgeKept", 1.f, -0.5f, true, 1.f / 60.f, -0.5f},
    {"PausedTurnsBackWithoutMoving", 0.9f, 0.7f, false, 0.f, -1.f},
};

TEST_P(LaneRuleTest, SetsTheTargetAndKeepsTheRivalInItsLane) {
    const LaneCase& c = GetParam();
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    ASSERT_NE(scene.states, nullptr);
    const float m = rival.minMaxDistance;
    ASSERT_GT(m, 0.f);
    rival.transform().SetPosition({c.xFraction * m, 0.f, 100.f});
    rival.targetStrafeInput = c.targetBefore;
    rival.isAvoiding = c.avoiding;
    NP_State_Move& move = scene.states->moveState;
    move.strafingInputFactor = c.targetBefore;
    // Written last and followed by a direct call, because a stepped frame would set its own value.
    engine::Time::deltaTime = c.deltaTime;

    move.StrafeMovement();

    EXPECT_FLOAT_EQ(rival.targetStrafeInput, c.targetAfter);
    const glm::vec3 p = rival.transform().position();
    // Matters most for the row with deltaTime 0, where a division by the frame time would show up
    // as NaN or infinity.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(move.strafingInputFactor) &&
                std::isfinite(move.currentZ));
    EXPECT_LE(std::fabs(p.x), m);
    if (c.deltaTime == 0.f) {
        EXPECT_FLOAT_EQ(p.x, c.xFraction * m);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, LaneRuleTest, ::testing::ValuesIn(kLanes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RivalTest, WithEqualDepthBoundsTheRivalSettlesThereAfterItsFirstWait) {
    RivalScene scene(NoGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    // Equal bounds leave one depth to choose, which makes the outcome independent of the
    // generator. They are set before the first wait ends, so the first target already uses them.
    rival.minZ = rival.maxZ = 180.f;
    scene.h.RunFor(0.5);
    EXPECT_NEAR(rival.transform().position().z, 100.f, 1e-3f) << "no target before the wait";
    // Brings the total to 9.5 s, which has to cover both the wait and the flight from depth 100 to
    // 180.
    scene.h.RunFor(9.0);
    EXPECT_NEAR(rival.transform().position().z, 180.f, 0.5f);
}

}  // namespace
}  // namespace game
