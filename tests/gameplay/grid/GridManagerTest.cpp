// The older streamer: its refusal to build without a player or a floor, its row, and recycling
// onto the player's lane as the ship flies forward through still cells.

#include "gameplay/grid/GridManager.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/WorldTestSupport.h"

namespace game {
namespace {

using testsupport::CentresZ;
using testsupport::Ids;
using testsupport::Plain;

// A scene with a ship and one grid, stepped once so that the grid has either built its row or
// refused to.
struct OldGrid {
    engine::testing::Harness h;
    GridManager* grid = nullptr;
    engine::Transform* player = nullptr;

    OldGrid(bool withPlayer, bool withFloor, bool showFloor = false) {
        h.BuildScene([&] {
            // The ship exists even when the grid is not told about it, so a test can move it and
            // show that the grid takes no notice.
            auto& ship = engine::GameObject::Create("Ship");
            player = &ship.transform();
            grid = &engine::GameObject::Create("Grid").AddComponent<GridManager>();
            if (withPlayer) grid->playerTransform = player;
            if (withFloor) grid->groundPlanePrefab = Plain("Floor");
            grid->showGroundPlane = showFloor;
            grid->obstaclePrefabs = {Plain("Rock")};
            grid->collectiblePrefabs = {Plain("Star")};
        });
        h.Step(1);
    }
};

struct RefusalCase {
    const char* name;
    bool player;
    bool floor;
    const char* message;
};

class GridManagerRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// After the refusal the ship is moved to z 60, the centre of the second cell in a row that was
// built. An area id still at -1 shows that no cell was ever entered.
TEST_P(GridManagerRefusalTest, NothingIsBuiltOrTracked) {
    const RefusalCase& tc = GetParam();
    OldGrid g(tc.player, tc.floor);
    EXPECT_TRUE(g.h.log().Contains(tc.message));
    EXPECT_TRUE(g.grid->gridAreas.empty());
    g.player->SetPosition(glm::vec3(0.f, 0.f, 60.f));
    g.h.Step(2);
    EXPECT_EQ(g.grid->currentGridAreaId, -1);
}

INSTANTIATE_TEST_SUITE_P(Missing, GridManagerRefusalTest,
                         ::testing::Values(RefusalCase{"NoPlayer", false, true, "player not there"},
                                           RefusalCase{"NoFloor", true, false,
                                                       "groundPlane not there"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridManagerTest, TheRowStartsAheadOfThePlayerWithItsObstaclesAndPickUps) {
    OldGrid g(true, true);
    // Cells are 20 deep with centres 25 apart, which leaves a gap of 5 between neighbours. The
    // first centre lies 35 ahead of the player.
    EXPECT_EQ(CentresZ(g.grid->gridAreas), (std::vector<float>{35, 60, 85, 110, 135, 160}));
    for (const auto& cell : g.grid->gridAreas) {
        EXPECT_EQ(cell->obstacles.size(), 5u);
        EXPECT_EQ(cell->collectibles.size(), 3u);
        // A floor template is required for building, yet no floor object is placed unless
        // `showGroundPlane` is set.
        EXPECT_FALSE(cell->groundPlane);
        for (const auto& o : cell->obstacles) {
            const glm::vec3 p = o->transform().position();
            // Two fifths of 20 is a strip 8 wide, so 4 to each side of the centre line.
            EXPECT_LE(std::fabs(p.x), 4.f);  // the middle two fifths of 20
            EXPECT_LE(std::fabs(p.z - cell->centerPosition.z), 10.f);
            EXPECT_EQ(p.y, 10.f);
        }
    }
}

TEST(GridManagerTest, ATriggerRecyclesTwoCells25ApartOnThePlayersLane) {
    OldGrid g(true, true, true);
    // Each move is followed by a step, so the grid sees the ship enter the cells one after the
    // other. Cell 1 spans z 50 to 70 and cell 2 starts at 75.
    g.player->SetPosition(glm::vec3(0.f, 0.f, 50.f));  // cell 1
    g.h.Step(1);
    g.player->SetPosition(glm::vec3(6.f, 2.f, 75.f));  // cell 2: the trigger cell
    g.h.Step(1);
    // Cells 0 and 1 leave the front, and 6 and 7 join the back at 160 + 25 = 185 and 210.
    EXPECT_EQ(Ids(g.grid->gridAreas), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CentresZ(g.grid->gridAreas), (std::vector<float>{85, 110, 135, 160, 185, 210}));
    // Indices 4 and 5 are the recycled cells. They take x and y from the ship at the moment of the
    // trigger, while the four older ones keep their places.
    for (size_t i = 4; i < 6; ++i) {
        const GridCell& cell = *g.grid->gridAreas[i];
        EXPECT_EQ(cell.centerPosition.x, 6.f);
        EXPECT_EQ(cell.centerPosition.y, 2.f);
        ASSERT_TRUE(cell.groundPlane);
        // The floor follows the cell in x and z but stays at height 0, although the centre was
        // raised to 2.
        EXPECT_EQ(cell.groundPlane->transform().position(),
                  glm::vec3(6.f, 0.f, cell.centerPosition.z));
        EXPECT_EQ(cell.groundPlane->transform().localScale(), glm::vec3(20.f));
    }
    EXPECT_TRUE(g.h.log().Contains("spawn grid to new position: GridCell"));
    EXPECT_TRUE(g.h.log().Contains("Player is in grid : 2"));
}

}  // namespace
}  // namespace game
