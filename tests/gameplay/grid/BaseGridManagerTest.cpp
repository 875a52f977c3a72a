// The grid streamer: the row it builds, tracking and recycling (the worked example of a row of
// ten 20-unit cells with the player at z = 0), the distance against the world motion on the two
// clocks, and the edge cases of the recycling settings.

#include "gameplay/grid/BaseGridManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/WorldTestSupport.h"
#include "content/world/StandInShip.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/GameTime.h"
#include "gameplay/grid/Grid_Collectibles.h"

namespace game {
namespace {

using content::StandInShip;
using testsupport::CentresZ;
using testsupport::Ids;

/// With speed 50 and the run clock at speed 1, the world moves exactly 1 unit per step.
constexpr float kSpeed = 50.f;

// Runs the grid streamer in a small scene and checks which cells its row holds, where they are and
// which one the player is in. Corridor builds a ship and a grid, and its first step makes the row;
// after that each fixed step brings the world 1 unit closer, so a count of steps doubles as the
// distance d moved. A cell's centre is then its starting z minus d, and recycled cells join the
// far end with new ids. The clock tests break that link by changing the run clock, which slows the
// cells but not the distance counter.
struct Corridor {
    engine::testing::Harness h;
    StandInShip* ship = nullptr;
    Grid_Collectibles* grid = nullptr;

    /// A layer with the streamer's defaults (and `setup` on top) and the ship at `shipAt`. The
    /// first step builds the row; the layer reads the ship's speed only after that step's
    /// physics, so the world starts moving on the second step.
    explicit Corridor(const std::function<void(Grid_Collectibles&)>& setup = {},
                      glm::vec3 shipAt = glm::vec3(0.f), float speed = kSpeed, float clock = 1.f) {
        // Comes before the scene is built because the clock is process-wide: a test that stopped
        // it would otherwise leave the next world standing still.
        testsupport::ResetRunClock(clock);
        h.BuildScene([&] {
            ship = &StandInShip::Create(shipAt, speed);
            grid = &engine::GameObject::Create("Grid").AddComponent<Grid_Collectibles>();
            // Runs before the first step, which is when the row is built, so changes to the number
            // of cells or the objects still take effect.
            if (setup) setup(*grid);
        });
        h.StepFixed(1);
    }
};

// Cell i is centred at 10 + 20 x i, so the row starts at the player's z of 0 and reaches to 200.
// The values are small whole numbers, which floats hold exactly, so plain equality is enough.
TEST(BaseGridManagerTest, TheRowMadeAtStartHoldsTenCellsAlongTheLane) {
    Corridor c;
    EXPECT_EQ(Ids(c.grid->gridAreas), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CentresZ(c.grid->gridAreas),
              (std::vector<float>{10, 30, 50, 70, 90, 110, 130, 150, 170, 190}));
    for (const auto& cell : c.grid->gridAreas) {
        EXPECT_EQ(cell->centerPosition.x, 0.f);
        EXPECT_EQ(cell->centerPosition.y, 0.f);
        EXPECT_EQ(cell->size, glm::vec3(20.f));
    }
    EXPECT_EQ(BaseGridManager::Instance.get(), c.grid);
}

// Here moved counts the steps after the one in Corridor's constructor, which equals the units
// moved. The other fields are the expected player cell and the row, rearmost first.
struct TrackCase {
    int moved;
    int playerCell;
    std::vector<int> ids;
    std::vector<float> centres;
};

class StreamerWorkedExampleTest : public ::testing::TestWithParam<TrackCase> {};

// At 20 cell 0 spans -20 to 0 and still holds the player; at 21 it ends at -1 and cell 1 takes
// over. At 41 cell 2 is centred at 50 - 41 = 9, and the two rearmost cells move behind cell 9
// (149) to 169 and 189. The trigger is a place in the row and not an id: at 81 cell 4 is third, so
// it recycles cells 2 and 3.
TEST_P(StreamerWorkedExampleTest, CellsAfterTheWorldHasMoved) {
    const TrackCase& tc = GetParam();
    Corridor c;
    c.h.StepFixed(tc.moved);
    EXPECT_EQ(c.grid->currentGridAreaId, tc.playerCell);
    EXPECT_EQ(Ids(c.grid->gridAreas), tc.ids);
    EXPECT_EQ(CentresZ(c.grid->gridAreas), tc.centres);
    EXPECT_TRUE(c.h.log().Contains("Player is in grid : " + std::to_string(tc.playerCell)));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StreamerWorkedExampleTest,
    ::testing::Values(
        TrackCase{
            0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 30, 50, 70, 90, 110, 130, 150, 170, 190}},
        // The player on the boundary of cells 0 and 1 is in the rearmost.
        TrackCase{
            20, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {-10, 10, 30, 50, 70, 90, 110, 130, 150, 170}},
        TrackCase{
            21, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {-11, 9, 29, 49, 69, 89, 109, 129, 149, 169}},
        TrackCase{
            40, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {-30, -10, 10, 30, 50, 70, 90, 110, 130, 150}},
        // Entering cell 2 (the trigger cell) sends cells 0 and 1 to 210 - d and 230 - d.
        TrackCase{
            41, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {9, 29, 49, 69, 89, 109, 129, 149, 169, 189}},
        TrackCase{
            80, 3, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {-30, -10, 10, 30, 50, 70, 90, 110, 130, 150}},
        TrackCase{81,
                  4,
                  {4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                  {9, 29, 49, 69, 89, 109, 129, 149, 169, 189}}));

TEST(BaseGridManagerTest, EnteringACellOtherThanTheTriggerOnlyLogsIt) {
    Corridor c;
    c.h.StepFixed(21);
    EXPECT_TRUE(c.h.log().Contains("Player is in grid : 1"));
    // The next id is still 10, the first one not used by the initial row, so no cell has been
    // recycled.
    EXPECT_EQ(c.grid->nextGridId, 10);
}

// Settings that each rule out recycling in their own way: the row has no cell at the trigger's
// place, there are zero cells to move, or the trigger lies below the first place.
struct NoRecycleCase {
    const char* name;
    int numberOfGrids;
    int triggerRespawn;
    int gridsToRespawn;
};

class NoRecycleTest : public ::testing::TestWithParam<NoRecycleCase> {};

TEST_P(NoRecycleTest, TheRowKeepsItsCells) {
    const NoRecycleCase& tc = GetParam();
    Corridor c([&](Grid_Collectibles& g) {
        g.numberOfGrids = tc.numberOfGrids;
        g.triggerRespawn = tc.triggerRespawn;
        g.gridsToRespawn = tc.gridsToRespawn;
    });
    // Moves the world by the full length of the row, 200 units for ten cells. With the default
    // settings recycling would have begun at 41.
    c.h.StepFixed(20 * tc.numberOfGrids);
    EXPECT_EQ(c.grid->nextGridId, tc.numberOfGrids);
    EXPECT_EQ(c.grid->gridAreas.size(), static_cast<size_t>(tc.numberOfGrids));
}

INSTANTIATE_TEST_SUITE_P(Settings, NoRecycleTest,
                         ::testing::Values(NoRecycleCase{"RowShorterThanTrigger", 2, 3, 2},
                                           NoRecycleCase{"NothingToRespawn", 10, 3, 0},
                                           NoRecycleCase{"TriggerBelowOne", 10, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The trigger counts places from 1, so 0 would point at the element before the first. The 25 steps
// take the player over a boundary into cell 1, which starts at 20 - 25 = -5.
TEST(BaseGridManagerTest, ATriggerBelowOneIsReportedInsteadOfReadBeforeTheRow) {
    Corridor c([](Grid_Collectibles& g) { g.triggerRespawn = 0; });
    c.h.StepFixed(25);
    EXPECT_TRUE(c.h.log().Contains("triggerRespawn is 0 (at least 1); nothing recycled",
                                   engine::log::Level::Warning));
}

TEST(BaseGridManagerTest, RecyclingThePlayersOwnCellLeavesThePlayerInNoCellUntilTheNextArrives) {
    Corridor c([](Grid_Collectibles& g) {
        g.triggerRespawn = 2;
        g.gridsToRespawn = 2;
    });
    c.h.StepFixed(21);  // enters cell 1, the trigger cell: cells 0 and 1 go to the far end
    EXPECT_EQ(Ids(c.grid->gridAreas), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // With cells 0 and 1 gone, the rearmost is cell 2, centred at 50 - 22 = 28 and starting at 18.
    // The player at 0 is behind the whole row, which is reported as cell -1.
    c.h.StepFixed(1);
    EXPECT_EQ(c.grid->currentGridAreaId, -1);
    EXPECT_TRUE(c.h.log().Contains("Player not there"));
    // 21 + 1 + 18 = 40 steps: cell 2 now spans 0 to 20, and its rear edge counts as inside.
    c.h.StepFixed(18);  // d = 40: cell 2 reaches the player
    EXPECT_EQ(c.grid->currentGridAreaId, 2);
    EXPECT_TRUE(c.h.log().Contains("Player is in grid : 2"));
}

TEST(BaseGridManagerTest, FollowingThePlayerCentresRecycledCellsOnTheShip) {
    Corridor c([](Grid_Collectibles& g) { g.followPlayerPosition = true; },
               glm::vec3(7.f, 3.f, 0.f));
    // The first distance at which cells are recycled. The two new cells at the end take the ship's
    // x and y, while the eight older ones keep the lane's 0.
    c.h.StepFixed(41);
    ASSERT_EQ(c.grid->gridAreas.size(), 10u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(c.grid->gridAreas[i]->centerPosition.x, 0.f);
        EXPECT_EQ(c.grid->gridAreas[i]->centerPosition.y, 0.f);
    }
    for (size_t i = 8; i < 10; ++i) {
        EXPECT_EQ(c.grid->gridAreas[i]->centerPosition.x, 7.f);
        EXPECT_EQ(c.grid->gridAreas[i]->centerPosition.y, 3.f);
    }
}

TEST(BaseGridManagerTest, WithoutAPlayerShipNothingMovesAndNothingIsTracked) {
    // The run clock is running, so the missing ship, and with it the missing speed, is what keeps
    // the row in place.
    testsupport::ResetRunClock(1.f);
    engine::testing::Harness h;
    Grid_Collectibles* grid = nullptr;
    h.BuildScene(
        [&] { grid = &engine::GameObject::Create("Grid").AddComponent<Grid_Collectibles>(); });
    h.StepFixed(100);
    EXPECT_EQ(grid->currentGridAreaId, -1);
    EXPECT_EQ(grid->distanceTravelled, 0.0);
    EXPECT_EQ(CentresZ(grid->gridAreas).front(), 10.f);
}

// Sets the run clock in one of four ways and gives the two results separately: the distance
// counted and the units the cells moved. A plain function pointer is enough for setClock because
// the lambdas capture nothing.
struct ClockCase {
    const char* name;
    /// The run clock's step while the world moves.
    void (*setClock)();
    double distance;
    float moved;
};

class DistanceAgainstMotionTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(DistanceAgainstMotionTest, DistanceFollowsTheEngineStepAndMotionTheRunClock) {
    const ClockCase& tc = GetParam();
    Corridor c([](Grid_Collectibles& g) { g.objectList = {testsupport::Plain("Thing")}; });
    // Must follow Corridor's constructor, which sets the clock to speed 1 itself. The row and its
    // objects exist by then, so the clock affects just the ten steps measured below.
    tc.setClock();
    const GridCell& cell = *c.grid->gridAreas.front();
    ASSERT_FALSE(cell.collectibles.empty());
    engine::GameObject* thing = cell.collectibles.front().get();
    ASSERT_NE(thing, nullptr);
    const float cellBefore = cell.centerPosition.z;
    const float thingBefore = thing->transform().position().z;

    c.h.StepFixed(10);  // 10 engine steps at speed 50: 10 units of distance

    // Ten steps count 10 units in each row, while the motion scales with the run clock: 10 x 0.2 =
    // 2 in slow motion and 0 when its step is 0. The object in the cell must move by the same
    // amount as the cell.
    EXPECT_NEAR(c.grid->distanceTravelled, tc.distance, 1e-9);
    EXPECT_NEAR(cellBefore - cell.centerPosition.z, tc.moved, 1e-4);
    EXPECT_NEAR(thingBefore - thing->transform().position().z, tc.moved, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DistanceAgainstMotionTest,
    ::testing::Values(ClockCase{"NormalSpeed", [] { GameTime::SetGameplaySpeed(1.f); }, 10.0, 10.f},
                      ClockCase{"TutorialSlowMotion", [] { GameTime::SetGameplaySpeed(0.2f); },
                                10.0, 2.f},
                      ClockCase{"AfterDeath", [] { GameTime::deltaTime = 0.f; }, 10.0, 0.f},
                      ClockCase{"NoSpeedSetYet", [] { testsupport::ResetRunClock(); }, 10.0, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseGridManagerTest, WhileTheRunClockIsStoppedTheCellsAndTrackingStandStill) {
    Corridor c;
    // Stops the run clock's step directly, without setting a new speed. In 200 steps the counter
    // reaches 200, the length of the whole row, yet the player stays in cell 0 and no new id is
    // given out.
    GameTime::deltaTime = 0.f;
    c.h.StepFixed(200);
    EXPECT_EQ(c.grid->currentGridAreaId, 0);
    EXPECT_EQ(c.grid->nextGridId, 10);
    EXPECT_NEAR(c.grid->GetDistance(), 200.0, 1e-9);
}

}  // namespace
}  // namespace game
