// The rival's four behaviour actions, each as a table of situations, and the game's graph that
// runs them: every node is updated every frame, the reaction again in the frame after its
// success.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ai/BehaviourGraph.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/ai/AIAttackModeAction.h"
#include "gameplay/ai/AiCollectibleBehaviorAction.h"
#include "gameplay/ai/AvoidObstaclesAction.h"
#include "gameplay/ai/GetCollectiblesAction.h"
#include "gameplay/ships/RivalTestSupport.h"

namespace game {
namespace {

using rival_test::RivalScene;
using rival_test::RivalSceneOptions;

// Checks the rival's steering and mode decisions at two levels. In the table tests a scene without
// the graph supplies the rival, Bound hands its object to one action, and a single Tick must leave
// the expected values in the rival's public fields. The actions meet through those fields:
// avoidance writes isAvoiding, the pick-up search yields to it, and both move targetStrafeInput.
// The RivalGraphTest cases then step a whole scene, where the order and frequency of the nodes
// decide the result. At this frame length an easing of 3 per second moves the target by 0.05 a
// tick.
constexpr float kFrame = 1.f / 60.f;

/// A tagged sphere at `p`, the size of a pick-up.
engine::GameObject& Thing(const char* tag, glm::vec3 p, float radius = 40.f) {
    engine::GameObject& go = engine::GameObject::Create(tag);
    go.SetTag(tag);
    go.transform().SetPosition(p);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = true;
    return go;
}

/// An action bound to the rival's object, updated by hand, outside any graph.
template <class Action>
struct Bound {
    // Picks the member by what the action declares, because some call it Agents and others Agent;
    // the requires test settles it at compile time, so the branch not taken need not compile. A
    // null agent is accepted, which the failure test uses.
    explicit Bound(engine::GameObject* agent) {
        if constexpr (requires(Action a) { a.Agents; })
            action.Agents.SetConstant(engine::Ref<engine::GameObject>(agent));
        else
            action.Agent.SetConstant(engine::Ref<engine::GameObject>(agent));
    }
    // Sets the frame step before each tick, so one call eases by 3 x 1/60 = 0.05 whatever an
    // earlier scene left in the engine's clock.
    engine::NodeStatus Tick() {
        engine::Time::deltaTime = kFrame;
        return action.Tick();
    }
    Action action;
};

// With the graph off, the hand-made Tick is what runs the action, and a rival at the origin lets
// the tables give positions as plain offsets from it.
RivalSceneOptions Quiet() {
    RivalSceneOptions o;
    o.graph = false;
    o.rivalPosition = {0.f, 0.f, 0.f};
    return o;
}

TEST(RivalActionsTest, EveryActionFailsWithoutAnAgentOrWithoutARival) {
    RivalScene scene(Quiet());
    engine::GameObject& stranger = engine::GameObject::Create("Stranger");
    // The two ways to have no rival: no object at all, and an object without the component. The
    // cast is needed because a braced list deduces one element type, and a bare nullptr would not
    // match the pointer beside it.
    for (engine::GameObject* agent : {static_cast<engine::GameObject*>(nullptr), &stranger}) {
        EXPECT_EQ(Bound<AvoidObstaclesAction>(agent).Tick(), engine::NodeStatus::Failure);
        EXPECT_EQ(Bound<GetCollectiblesAction>(agent).Tick(), engine::NodeStatus::Failure);
        EXPECT_EQ(Bound<AIAttackModeAction>(agent).Tick(), engine::NodeStatus::Failure);
        EXPECT_EQ(Bound<AiCollectibleBehaviorAction>(agent).Tick(), engine::NodeStatus::Failure);
    }
}

TEST(RivalActionsTest, AnActionFollowsWhicheverRivalItsAgentHoldsNow) {
    RivalScene scene(Quiet());
    NonPlayableSpaceship& first = *scene.rival;
    engine::GameObject& other = engine::GameObject::Create("Other rival");
    NonPlayableSpaceship& second = other.AddComponent<NonPlayableSpaceship>();
    Bound<AvoidObstaclesAction> avoid(&first.gameObject());
    // With nothing in range each tick eases the rival's target from 0.5 towards 0.
    const float eased = 0.5f - 3.f * kFrame;
    // Both rivals start from the same value, so the one that is not the agent's serves as the
    // control: one tick takes 0.5 to 0.45 on the agent's rival and must leave 0.5 on the other.
    first.targetStrafeInput = second.targetStrafeInput = 0.5f;
    avoid.Tick();
    EXPECT_FLOAT_EQ(first.targetStrafeInput, eased);
    EXPECT_FLOAT_EQ(second.targetStrafeInput, 0.5f);

    // The agent now holds another object.
    first.targetStrafeInput = 0.5f;
    // The same action object is kept on purpose. Had its first tick stored the rival for good,
    // this second tick would ease first instead of second.
    avoid.action.Agent.SetConstant(engine::Ref<engine::GameObject>(&other));
    avoid.Tick();
    EXPECT_FLOAT_EQ(first.targetStrafeInput, 0.5f);
    EXPECT_FLOAT_EQ(second.targetStrafeInput, eased);

    // Its rival is being destroyed and a new one took over on the same object.
    NonPlayableSpaceship& third = other.AddComponent<NonPlayableSpaceship>();
    second.targetStrafeInput = third.targetStrafeInput = 0.5f;
    // The object holds two rivals at this moment and second was added before third, so the action
    // has to pass over the one marked for destruction. Its target is still read below, which
    // relies on Destroy not freeing the component at once.
    engine::Destroy(second);
    avoid.Tick();
    EXPECT_FLOAT_EQ(second.targetStrafeInput, 0.5f);
    EXPECT_FLOAT_EQ(third.targetStrafeInput, eased);
}

// One situation and its outcome after a single tick. The shield and ignoreObstacle are inputs,
// avoiding is the expected flag, and direction is a sign: -1 expects 0 - 0.05 = -0.05. When shield
// and ignoreObstacle are both set, direction is not read, since the target must then stay as it
// was.
struct AvoidCase {
    const char* name;
    /// Obstacle x positions, in creation (overlap) order, at z 100; NaN for none.
    float first;
    float second;
    bool shield;
    bool ignoreObstacle;
    bool avoiding;
    /// Where a target of 0 eases to in one frame.
    float direction;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
// messages; without it a struct like this is shown as raw bytes. It has to stay in the same
// namespace as the type.
void PrintTo(const AvoidCase& c, std::ostream* os) {
    *os << c.name;
}

class AvoidObstaclesTest : public ::testing::TestWithParam<AvoidCase> {};

// Marks an absent position, since 0 is a real x in these tables. NaN differs even from itself, so
// test for it with std::isnan and not with ==. The tables and kAbsent copy it while they are
// initialised, so it must stay defined above them.
const float kNone = std::nanf("");

// In the overlap-order row the obstacle at x -20 is nearer, and reacting to it would steer right
// (+1); the one at 300 was created first, so the expected direction is -1. The last three rows
// show that shield and ignoreObstacle must both be set to switch avoidance off.
const AvoidCase kAvoid[] = {
    {"ObstacleRightEscapesLeft", 50.f, kNone, false, false, true, -1.f},
    {"ObstacleLeftEscapesRight", -50.f, kNone, false, false, true, 1.f},
    {"ObstacleAtTheSameXEscapesRight", 0.f, kNone, false, false, true, 1.f},
    {"FirstInOverlapOrderDecidesNotTheNearest", 300.f, -20.f, false, false, true, -1.f},
    {"NoObstacleEasesBackToZero", kNone, kNone, false, false, false, 0.f},
    {"ShieldWithIgnoreObstacleIsOff", 50.f, kNone, true, true, false, 0.f},
    {"IgnoreObstacleWithoutShieldStillAvoids", 50.f, kNone, false, true, true, -1.f},
    {"ShieldAloneStillAvoids", 50.f, kNone, true, false, true, -1.f},
};

TEST_P(AvoidObstaclesTest, SteersAwayFromTheFirstObstacleInRange) {
    const AvoidCase& c = GetParam();
    RivalScene scene(Quiet());
    NonPlayableSpaceship& rival = *scene.rival;
    if (!std::isnan(c.first)) Thing("Obstacle", {c.first, 0.f, 100.f}, 60.f);
    if (!std::isnan(c.second)) Thing("Obstacle", {c.second, 0.f, 100.f}, 60.f);
    // A pick-up stands nearby in each row. Where no obstacle is placed, mistaking it for one would
    // set isAvoiding and steer right, away from x -100.
    Thing("C_Heart", {-100.f, 0.f, 50.f});
    if (c.shield) rival.AddKavach(5);
    rival.ignoreObstacle = c.ignoreObstacle;
    // Starts as the opposite of the expected flag, so the row passes only if the action really
    // writes it.
    rival.isAvoiding = !c.avoiding;
    // Where the target must be left alone it starts at 0.6, because an easing towards 0 would then
    // show as 0.55; from 0 the two outcomes would look the same.
    const float before = c.shield && c.ignoreObstacle ? 0.6f : 0.f;
    rival.targetStrafeInput = before;
    Bound<AvoidObstaclesAction> avoid(&rival.gameObject());

    EXPECT_EQ(avoid.Tick(), engine::NodeStatus::Running);

    EXPECT_EQ(rival.isAvoiding, c.avoiding);
    if (c.shield && c.ignoreObstacle)
        EXPECT_FLOAT_EQ(rival.targetStrafeInput, before) << "the target is left alone";
    else
        EXPECT_FLOAT_EQ(rival.targetStrafeInput, c.direction * 3.f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, AvoidObstaclesTest, ::testing::ValuesIn(kAvoid),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RivalActionsTest, AvoidanceEasesAtThreeUnitsPerSecondAndStopsOnTheTarget) {
    RivalScene scene(Quiet());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.targetStrafeInput = 0.1f;
    Bound<AvoidObstaclesAction> avoid(&rival.gameObject());
    avoid.Tick();
    EXPECT_FLOAT_EQ(rival.targetStrafeInput, 0.05f);
    avoid.Tick();
    // Compared exactly: the last step has to land on the target itself and not leave a rounding
    // remainder. The third tick then shows that it stays there and does not run on to -0.05.
    EXPECT_EQ(rival.targetStrafeInput, 0.f);
    avoid.Tick();
    EXPECT_EQ(rival.targetStrafeInput, 0.f);
}

// One or two pick-ups with the same tag, and the way the target should move. From 0.5 a direction
// of 1 expects 0.55, while 0 and -1 both lie below 0.5 and expect 0.45.
struct SearchCase {
    const char* name;
    const char* tag;
    /// Pick-up positions (creation order); NaN x for none.
    glm::vec3 first;
    glm::vec3 second;
    bool avoiding;
    /// The target eases by 3 x frame towards this; NaN: the target is left at its 0.5.
    float direction;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class GetCollectiblesTest : public ::testing::TestWithParam<SearchCase> {};

// Just x is NaN, and x is the one coordinate the test looks at before it creates a pick-up.
const glm::vec3 kAbsent{kNone, 0.f, 0.f};

// The agent sits at the origin facing +z; Range 400, FieldOfView 90 (45 degrees each side).
const SearchCase kSearch[] = {
    {"HeartAheadRight", "C_Heart", {200.f, 0.f, 250.f}, kAbsent, false, 1.f},
    {"BulletAheadLeft", "C_Bullet", {-200.f, 0.f, 250.f}, kAbsent, false, -1.f},
    {"OnTheConesEdgeCounts", "C_Jala", {200.f, 0.f, 200.f}, kAbsent, false, 1.f},
    {"JustOutsideTheConeIgnored", "C_Kavach", {201.f, 0.f, 199.f}, kAbsent, false, 0.f},
    {"BehindIgnored", "C_Heart", {50.f, 0.f, -200.f}, kAbsent, false, 0.f},
    {"StarsAreNotSought", "C_Star", {200.f, 0.f, 250.f}, kAbsent, false, 0.f},
    {"WithinHalfAUnitEasesToZero", "C_Heart", {0.5f, 0.f, 250.f}, kAbsent, false, 0.f},
    {"JustBeyondHalfAUnitSteers", "C_Heart", {0.75f, 0.f, 250.f}, kAbsent, false, 1.f},
    {"NearestWins", "C_Heart", {-150.f, 0.f, 300.f}, {100.f, 0.f, 150.f}, false, 1.f},
    {"TiesKeepTheEarlier", "C_Heart", {-100.f, 0.f, 200.f}, {100.f, 0.f, 200.f}, false, -1.f},
    {"AvoidingLeavesTheTarget", "C_Heart", {200.f, 0.f, 250.f}, kAbsent, true, kNone},
};

// The rows pin the limits of the search. A pick-up at (200, 200) lies at exactly 45 degrees and
// counts; (201, 199) is a fraction of a degree wider and does not. In NearestWins the distances
// are about 335 and 180, so the later one wins; in the tie both are about 224 and the earlier one
// is kept.
TEST_P(GetCollectiblesTest, SteersTowardsTheNearestPickUpInView) {
    const SearchCase& c = GetParam();
    RivalScene scene(Quiet());
    NonPlayableSpaceship& rival = *scene.rival;
    // A radius of 1 in place of the default 40 keeps the sphere close to the point in the table,
    // so its size hardly blurs the edge cases.
    if (!std::isnan(c.first.x)) Thing(c.tag, c.first, 1.f);
    if (!std::isnan(c.second.x)) Thing(c.tag, c.second, 1.f);
    rival.isAvoiding = c.avoiding;
    // Starting halfway makes the three outcomes visible: 0.55 when steering right, 0.45 when
    // easing down, 0.5 when the action keeps its hands off.
    rival.targetStrafeInput = 0.5f;
    Bound<GetCollectiblesAction> search(&rival.gameObject());

    EXPECT_EQ(search.Tick(), engine::NodeStatus::Running);

    if (std::isnan(c.direction))
        EXPECT_FLOAT_EQ(rival.targetStrafeInput, 0.5f);
    else
        EXPECT_FLOAT_EQ(rival.targetStrafeInput,
                        0.5f + (c.direction - 0.5f > 0 ? 1.f : -1.f) * 3.f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(PickUps, GetCollectiblesTest, ::testing::ValuesIn(kSearch),
                         [](const auto& info) { return std::string(info.param.name); });

// The pick-up state before the tick and the mode expected after it. A null prioritized means the
// preference must be cleared, while "keep" means the value set by the test must survive. A null
// logged means that no line containing "AI: " may appear.
struct ReactionCase {
    const char* name;
    bool collected;
    AI_Collectibles kind;
    int hearts;
    engine::NodeStatus status;
    const char* prioritized;
    bool ignoreObstacle;
    bool attack;
    const char* logged;
};

void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.name;
}

class ReactionTest : public ::testing::TestWithParam<ReactionCase> {};

// The hearts count matters for a heart pick-up alone: 2 makes hearts the preference and 3 clears
// it, whereas Jala clears it even at 1. The first row names Bullet with the flag down, so the kind
// by itself must not start an attack.
const ReactionCase kReactions[] = {
    {"NothingCollectedKeepsRunning", false, AI_Collectibles::Bullet, 3, engine::NodeStatus::Running,
     "keep", false, false, nullptr},
    {"HeartAtTwoPrefersHearts", true, AI_Collectibles::Heart, 2, engine::NodeStatus::Success,
     "C_Heart", false, false, "AI: Low health"},
    {"HeartAtThreePrefersNothing", true, AI_Collectibles::Heart, 3, engine::NodeStatus::Success,
     nullptr, false, false, nullptr},
    {"KavachIgnoresObstacles", true, AI_Collectibles::Kavach, 3, engine::NodeStatus::Success,
     "keep", true, false, "AI: Kavach collected"},
    {"BulletAttacks", true, AI_Collectibles::Bullet, 3, engine::NodeStatus::Success, "keep", false,
     true, "AI: Bullet collected Attack player"},
    {"JalaPrefersNothing", true, AI_Collectibles::Jala, 1, engine::NodeStatus::Success, nullptr,
     false, false, "AI: Jala collected burnout reduced"},
};

TEST_P(ReactionTest, TurnsTheLastPickUpIntoAMode) {
    const ReactionCase& c = GetParam();
    RivalScene scene(Quiet());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.hasCollected = c.collected;
    rival.collectedItem = c.kind;
    rival.heart = c.hearts;
    rival.prioritizeCollectible = "keep";
    Bound<AiCollectibleBehaviorAction> react(&rival.gameObject());
    // Drops whatever building the scene has logged, so the checks below see just the lines of this
    // tick.
    scene.h.log().Clear();

    EXPECT_EQ(react.Tick(), c.status);

    // Holds in all rows: the pick-up is used up by the tick that reacts to it, so it cannot
    // trigger the same reaction twice.
    EXPECT_FALSE(rival.hasCollected);
    if (c.prioritized)
        EXPECT_EQ(rival.prioritizeCollectible.value_or("none"), c.prioritized);
    else
        EXPECT_FALSE(rival.prioritizeCollectible.has_value());
    EXPECT_EQ(rival.ignoreObstacle, c.ignoreObstacle);
    EXPECT_EQ(rival.inAttackMode, c.attack);
    if (c.logged) {
        EXPECT_TRUE(scene.h.log().Contains(c.logged));
    } else {
        EXPECT_FALSE(scene.h.log().Contains("AI: "));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReactionTest, ::testing::ValuesIn(kReactions),
                         [](const auto& info) { return std::string(info.param.name); });

// Here dx is the player's x, which is also the whole sideways offset because the rival stands at
// 0. The limit of 0.5 is strict on both sides: at exactly 0.5 the rival stops steering but stays
// in attack mode, and at 0.25 the mode ends as well.
struct AttackCase {
    const char* name;
    bool attack;
    float dx;
    bool shield;
    float target;
    bool attackAfter;
    bool ignoreAfter;
};

void PrintTo(const AttackCase& c, std::ostream* os) {
    *os << c.name;
}

class AttackModeTest : public ::testing::TestWithParam<AttackCase> {};

// ignoreObstacle is set before every case; the target starts at 0.3.
const AttackCase kAttacks[] = {
    {"OffLeavesEverything", false, 300.f, false, 0.3f, false, true},
    {"PlayerRightSteersRightAtOnce", true, 300.f, true, 1.f, true, true},
    {"PlayerLeftSteersLeftAtOnce", true, -300.f, true, -1.f, true, true},
    {"ExactlyHalfAUnitHoldsAndStaysOn", true, 0.5f, true, 0.f, true, true},
    {"WithinHalfAUnitHoldsAndEnds", true, 0.25f, true, 0.f, false, true},
    {"ShieldGoneClearsIgnoreObstacle", true, 300.f, false, 1.f, true, false},
};

TEST_P(AttackModeTest, LinesTheRivalUpOnThePlayer) {
    const AttackCase& c = GetParam();
    RivalScene scene(Quiet());
    NonPlayableSpaceship& rival = *scene.rival;
    scene.player->transform().SetPosition({c.dx, 0.f, -400.f});
    rival.transform().SetPosition({0.f, 0.f, 0.f});
    rival.inAttackMode = c.attack;
    rival.ignoreObstacle = true;
    if (c.shield) rival.AddKavach(5);
    // A value that tells a jump from an easing: the attack writes 1 at once, where a step of 0.05
    // would give 0.35. It also shows that the action writes nothing when the mode is off.
    rival.targetStrafeInput = 0.3f;
    Bound<AIAttackModeAction> attack(&rival.gameObject());

    EXPECT_EQ(attack.Tick(), engine::NodeStatus::Running);

    EXPECT_FLOAT_EQ(rival.targetStrafeInput, c.target);
    EXPECT_EQ(rival.inAttackMode, c.attackAfter);
    EXPECT_EQ(rival.ignoreObstacle, c.ignoreAfter);
}

INSTANTIATE_TEST_SUITE_P(Offsets, AttackModeTest, ::testing::ValuesIn(kAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The game's graph, on the rival in a scene.

RivalSceneOptions WithGraph() {
    RivalSceneOptions o;
    o.rivalPosition = {0.f, 0.f, 0.f};
    return o;
}

TEST(RivalGraphTest, TheReactionRunsAgainInTheFrameAfterItsSuccess) {
    RivalScene scene(WithGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    ASSERT_NE(scene.runner->graph(), nullptr);
    // Far from the player, so that the attack action keeps the mode on.
    scene.player->transform().SetPosition({600.f, 0.f, -400.f});
    // The pick-up is armed again before each step. If the node rested for a frame after its
    // success, hasCollected would still be true in one of these rounds.
    for (int frame = 0; frame < 4; ++frame) {
        rival.hasCollected = true;
        rival.collectedItem = AI_Collectibles::Bullet;
        rival.inAttackMode = false;
        scene.h.Step(1);
        EXPECT_FALSE(rival.hasCollected) << "frame " << frame;
        EXPECT_TRUE(rival.inAttackMode) << "frame " << frame;
    }
}

TEST(RivalGraphTest, AvoidanceIsUpdatedEveryFrame) {
    RivalScene scene(WithGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    engine::GameObject& rock = Thing("Obstacle", {100.f, 0.f, 150.f}, 60.f);
    scene.h.Step(1);
    EXPECT_TRUE(rival.isAvoiding);
    EXPECT_LT(rival.targetStrafeInput, 0.f);
    // Deactivating the rock takes it out of range without destroying it, and the flag must drop in
    // the very next frame.
    rock.SetActive(false);
    scene.h.Step(1);
    EXPECT_FALSE(rival.isAvoiding);
}

TEST(RivalGraphTest, TwoEasingActionsBringATargetOfOneToZeroInASixthOfASecond) {
    RivalScene scene(WithGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.targetStrafeInput = 1.f;
    // Two actions at 0.05 each take off 0.1 a frame: 1 becomes 0.2 after eight frames and 0 after
    // ten. With one action easing it would still be 0.5 at the end; with three it would be 0
    // before the first check.
    scene.h.Step(8);
    EXPECT_GT(rival.targetStrafeInput, 0.1f);
    scene.h.Step(2);
    EXPECT_NEAR(rival.targetStrafeInput, 0.f, 1e-5f);
}

TEST(RivalGraphTest, TheGraphTicksBeforeTheStateMachineInEveryFrame) {
    // Beyond the boundary threshold the move state overrides whatever the actions wrote in the
    // same frame: it runs after them.
    RivalScene scene(WithGraph());
    NonPlayableSpaceship& rival = *scene.rival;
    rival.transform().SetPosition({0.85f * rival.minMaxDistance, 0.f, 0.f});
    // A pick-up ahead and to the right gives the search a reason to steer right, further out. A
    // target of exactly -1 therefore shows that the state machine wrote last.
    Thing("C_Heart", {0.85f * rival.minMaxDistance + 100.f, 0.f, 200.f}, 40.f);
    scene.h.Step(1);
    EXPECT_FLOAT_EQ(rival.targetStrafeInput, -1.f);
}

}  // namespace
}  // namespace game
