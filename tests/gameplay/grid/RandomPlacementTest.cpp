// Random placement: the noise and distance tests, and the positions a fixed seed gives.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/util/Mathf.h"
#include "gameplay/WorldTestSupport.h"
#include "gameplay/grid/Grid_Collectibles.h"
#include "gameplay/grid/Grid_ObstaclesRandom.h"

namespace game {
namespace {

// List order is the order of placement, which the tests below rely on when they compare each
// obstacle with those placed before it.
std::vector<glm::vec3> Positions(const ObjectList& list) {
    std::vector<glm::vec3> out;
    for (const auto& o : list) out.push_back(o->transform().position());
    return out;
}

struct RandomLayerScene {
    engine::testing::Harness h;
    Grid_ObstaclesRandom* grid = nullptr;

    // `setup` runs last in the build, so it can replace the default template, and before the first
    // step, so the start-up fill uses its values.
    explicit RandomLayerScene(const std::function<void(Grid_ObstaclesRandom&)>& setup) {
        testsupport::ResetRunClock(1.f);
        h.BuildScene([&] {
            content::StandInShip::Create(glm::vec3(0.f), 0.f);
            grid = &engine::GameObject::Create("Obstacles").AddComponent<Grid_ObstaclesRandom>();
            grid->objectList = {testsupport::Plain("Rock")};
            setup(*grid);
        });
        h.StepFixed(1);
    }
};

// The golden positions depend on the exact sequence of random draws. An extra, missing or
// reordered draw in the placement code shifts the values after it, even if the rules for a valid
// point stay the same.
TEST(RandomPlacementTest, AFixedSeedGivesTheSamePositionsAndEachPassesBothTests) {
    RandomLayerScene s([](Grid_ObstaclesRandom& g) {
        g.numberOfGrids = 2;
        // Equal least and most fix the count at three, whatever the distance travelled.
        g.noOfOjects = {3, 3};
        // Only the lower limit matters here: 1e6 is far beyond anything a cell of this size can
        // reach.
        g.minMaxDistance = {4.f, 1e6f};
        g.objectYOffset = 2.5f;
    });
    // The seed is the layer's own (12345), set when it wakes.
    const std::vector<std::vector<glm::vec3>> golden = {
        {{0.421743393f, 2.5f, 6.19634724f},
         {-8.41471863f, 2.5f, 14.4554596f},
         {1.32301569f, 2.5f, 12.3102579f}},
        {{-2.68821836f, 2.5f, 21.8620033f},
         {-8.96962166f, 2.5f, 22.0624313f},
         {1.67564273f, 2.5f, 33.8366127f}},
    };
    ASSERT_EQ(s.grid->gridAreas.size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        const GridCell& cell = *s.grid->gridAreas[c];
        const auto placed = Positions(cell.obstacles);
        EXPECT_EQ(placed.size(), golden[c].size());
        // Bounded by both sizes, because the size check above does not stop the test and a short
        // list must not be read past its end.
        for (size_t i = 0; i < placed.size() && i < golden[c].size(); ++i) {
            EXPECT_FLOAT_EQ(placed[i].x, golden[c][i].x);
            EXPECT_FLOAT_EQ(placed[i].y, golden[c][i].y);
            EXPECT_FLOAT_EQ(placed[i].z, golden[c][i].z);
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            const glm::vec3& p = placed[i];
            // Cells are 20 wide, so a point may lie up to 10 from the centre.
            EXPECT_LE(std::fabs(p.x - cell.centerPosition.x), 10.f);
            EXPECT_LE(std::fabs(p.z - cell.centerPosition.z), 10.f);
            EXPECT_EQ(p.y, 2.5f);  // no random height
            // Repeats the layer's own noise test: the position is scaled by 0.1 before sampling,
            // and the value must lie above the threshold of 0.5.
            EXPECT_GT(engine::Mathf::PerlinNoise(p.x * 0.1f, p.z * 0.1f), 0.5f);
            // Compares each obstacle with all earlier ones, so every pair in the cell is covered
            // once.
            for (size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(p, placed[j]), 4.f);
        }
    }
}

// The first point of a cell has no neighbour and passes. With both limits at zero, a later point
// would have to fall exactly on an earlier one, so the other two of the three wanted are not
// placed.
TEST(RandomPlacementTest, WithNoLeastOrGreatestDistanceOnlyTheFirstObstacleOfAFillIsPlaced) {
    RandomLayerScene s([](Grid_ObstaclesRandom& g) {
        g.numberOfGrids = 4;
        g.noOfOjects = {3, 3};
    });
    for (const auto& cell : s.grid->gridAreas) EXPECT_EQ(cell->obstacles.size(), 1u);
}

TEST(RandomPlacementTest, LaterObstaclesStayWithinTheGreatestDistanceOfTheNearest) {
    RandomLayerScene s([](Grid_ObstaclesRandom& g) {
        g.numberOfGrids = 6;
        g.noOfOjects = {4, 4};
        g.minMaxDistance = {2.f, 6.f};
    });
    for (const auto& cell : s.grid->gridAreas) {
        const auto placed = Positions(cell->obstacles);
        // Starts at 1, since the first obstacle has nothing before it to be measured against.
        for (size_t i = 1; i < placed.size(); ++i) {
            float nearest = std::numeric_limits<float>::max();
            for (size_t j = 0; j < i; ++j)
                nearest = std::min(nearest, glm::distance(placed[i], placed[j]));
            EXPECT_GE(nearest, 2.f);
            // The upper limit applies to the nearest neighbour only. Other obstacles of the cell
            // may lie farther away than 6.
            EXPECT_LE(nearest, 6.f);
        }
    }
}

TEST(RandomPlacementTest, PickUpsTakeARandomHeightInsideTheCellOnlyWithAllowYSpawn) {
    // Each round builds a new scene with a reset clock, so the two settings do not affect each
    // other.
    for (bool allowY : {false, true}) {
        SCOPED_TRACE(allowY);
        testsupport::ResetRunClock(1.f);
        engine::testing::Harness h;
        Grid_Collectibles* grid = nullptr;
        h.BuildScene([&] {
            grid = &engine::GameObject::Create("Pickups").AddComponent<Grid_Collectibles>();
            grid->objectList = {testsupport::Plain("Star")};
            grid->objectsPerGrid = 3;
            grid->objectYOffset = 4.f;
            grid->allowYSpawn = allowY;
        });
        h.StepFixed(1);
        bool someOtherHeight = false;
        for (const auto& cell : grid->gridAreas) {
            EXPECT_EQ(cell->collectibles.size(), 3u);  // no obstacles: every point passes
            for (const glm::vec3& p : Positions(cell->collectibles)) {
                if (!allowY) {
                    EXPECT_EQ(p.y, 4.f);
                }
                // Half of the cell's height of 20, which holds for the fixed height of 4 as well
                // as for random ones.
                EXPECT_LE(std::fabs(p.y), 10.f);
                someOtherHeight = someOtherHeight || p.y != 4.f;
            }
        }
        // One check for both rounds: with the setting off no pick-up may leave height 4, and with
        // it on at least one must.
        EXPECT_EQ(someOtherHeight, allowY);
    }
}

// No candidate can pass the noise test, so the search has to give up after a limited number of
// tries and return a point anyway. The fallback must still respect the cell's bounds and the
// height offset.
TEST(RandomPlacementTest, WhenTheNoiseNeverPassesAnUntestedPointOfTheCellIsTaken) {
    RandomLayerScene s([](Grid_ObstaclesRandom& g) {
        g.numberOfGrids = 1;
        g.noOfOjects = {1, 1};
        g.noiseThreshold = 1.f;  // the noise never exceeds 1
        g.objectYOffset = 1.f;
    });
    const GridCell& cell = *s.grid->gridAreas.front();
    // Repeated because each call draws new random numbers, and a single draw could land inside the
    // cell by luck.
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = s.grid->GetRandomPositionInGrid(cell);
        EXPECT_LE(std::fabs(p.x - cell.centerPosition.x), 10.f);
        EXPECT_LE(std::fabs(p.z - cell.centerPosition.z), 10.f);
        EXPECT_EQ(p.y, 1.f);
    }
}

struct DistanceCase {
    const char* name;
    std::vector<glm::vec3> obstacles;
    glm::vec3 position;
    // x is the least and y the greatest distance allowed to the nearest obstacle. Both ends are
    // included.
    glm::vec2 minMax;
    bool valid;
};

class PositionValidTest : public ::testing::TestWithParam<DistanceCase> {};

// The scene is built but not stepped, and the cell is filled by hand, so `IsPositionValid` sees
// exactly the obstacles listed in the case.
TEST_P(PositionValidTest, AgainstTheObstaclesOfTheCell) {
    const DistanceCase& tc = GetParam();
    engine::testing::Harness h;
    Grid_Collectibles* grid = nullptr;
    GridCell cell(0, glm::vec3(0.f), glm::vec3(100.f));
    h.BuildScene([&] {
        grid = &engine::GameObject::Create("Grid").AddComponent<Grid_Collectibles>();
        grid->minMaxDistance = tc.minMax;
        for (const glm::vec3& at : tc.obstacles) {
            auto& o = engine::GameObject::Create("Rock");
            o.transform().SetPosition(at);
            // The cell refers to an object that lives in the scene, so its position must be set
            // through the object's transform and not through the cell.
            cell.obstacles.emplace_back(&o);
        }
    });
    EXPECT_EQ(grid->IsPositionValid(tc.position, cell), tc.valid);
}

// Only the nearest obstacle decides. In TooCloseToOne the distances are 19 and 1, and 1 is under
// the least of 2. In NearestTooFar both are 15, over the limit of 10. NearestExactlyTheGreatest is
// offset by 10 in y alone, so height counts towards the distance. An empty cell passes even with
// limits of 5 and 0, which no distance could satisfy.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionValidTest,
    ::testing::Values(
        DistanceCase{"EmptyCellPassesAnything", {}, {0, 0, 0}, {5, 0}, true},
        DistanceCase{"TooCloseToOne", {{0, 0, 0}, {20, 0, 0}}, {19, 0, 0}, {2, 100}, false},
        DistanceCase{"ExactlyTheLeastDistance", {{0, 0, 0}}, {2, 0, 0}, {2, 100}, true},
        DistanceCase{"NearestTooFar", {{0, 0, 0}, {0, 0, 30}}, {0, 0, 15}, {2, 10}, false},
        DistanceCase{"NearestExactlyTheGreatest", {{0, 0, 0}}, {0, 10, 0}, {2, 10}, true},
        DistanceCase{"ZeroDistancesRefuseAllButAHit", {{0, 0, 0}}, {1, 0, 0}, {0, 0}, false},
        DistanceCase{"ZeroDistancesPassAHit", {{0, 0, 0}}, {0, 0, 0}, {0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
