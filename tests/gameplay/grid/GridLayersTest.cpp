// The grid layers: obstacle lines from masks, the difficulty steps of the random obstacles, the
// level layout's template order and restored obstacles, chunks and their spawn points, and the
// layers' own containers.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "gameplay/Obstacle.h"
#include "gameplay/WorldTestSupport.h"
#include "gameplay/grid/Grid_Collectibles.h"
#include "gameplay/grid/Grid_LevelLayout.h"
#include "gameplay/grid/Grid_ObstaclesChunkPosition.h"
#include "gameplay/grid/Grid_ObstaclesPattern.h"
#include "gameplay/grid/Grid_ObstaclesRandom.h"
#include "gameplay/grid/ObstacleSpawnPoints.h"

namespace game {
namespace {

using testsupport::Plain;

// Short name so that a mask reads as a picture of the lanes. An `E` entry leaves its lane open,
// while 0 still places an obstacle, on the centre row.
constexpr int32_t E = Grid_ObstaclesPattern::EMPTY;

/// A scene with one layer of type L (set up by `setup`) and a still stand-in ship, started.
template <class L>
struct LayerScene {
    // Owns the scene for the life of a test. `layer` is only a raw pointer to a component in that
    // scene, so it must not be used once the harness is gone.
    engine::testing::Harness h;
    L* layer = nullptr;

    // `setup` runs inside the build, after the component is added and before the first step, so
    // the layer already has its templates and counts when it makes its first cells. Fields set
    // after construction only affect later work.
    explicit LayerScene(const std::function<void(L&)>& setup, float shipSpeed = 0.f) {
        testsupport::ResetRunClock(1.f);
        h.BuildScene([&] {
            content::StandInShip::Create(glm::vec3(0.f), shipSpeed);
            layer = &engine::GameObject::Create("Layer").AddComponent<L>();
            setup(*layer);
        });
        // One fixed step starts the layer, so `gridAreas` and the containers can be read as soon
        // as the constructor returns.
        h.StepFixed(1);
    }
};

// Reads world positions in list order, so comparisons against the result also check the order of
// placement. Each entry is dereferenced without a test and must be a live object.
std::vector<glm::vec3> Positions(const ObjectList& list) {
    std::vector<glm::vec3> out;
    for (const auto& o : list) out.push_back(o->transform().position());
    return out;
}

// ---- Obstacle lines.

struct MaskCase {
    const char* name;
    float width;
    glm::vec3 centre;
    // The index is the lane, from low x to high x, and the value is the row, counted in lane
    // widths along z from the centre of the cell.
    std::vector<int32_t> mask;
    // In lane order, with open lanes left out. An empty list also means that the layer must log a
    // warning.
    std::vector<glm::vec3> expected;
};

class PatternMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Expected x is centre.x + (lane - (lanes - 1) / 2) * width, and z is centre.z + row * width. For
// {0, E, 2} with width 4 around z 100, lane 0 lands at x -4, z 100, and lane 2 at x 4, z 100 + 2 *
// 4 = 108. With four lanes the middle falls between two of them, which gives -6, -2, 2 and 6.
TEST_P(PatternMaskTest, LanesAreCentredOnTheCellAndRowsStepByTheLaneWidth) {
    const MaskCase& tc = GetParam();
    // No pattern library is set, so the layer's own cells stay empty and log no warning. Whatever
    // the log shows later comes from the direct call to `SpawnFromMask`.
    LayerScene<Grid_ObstaclesPattern> s([&](Grid_ObstaclesPattern& g) {
        g.objectList = {Plain("Block")};
        g.obstacleWidth = tc.width;
        g.objectYOffset = 1.5f;
    });
    // A cell of the test's own, outside the layer's row, so its centre can be chosen freely. It is
    // declared after the scene and so is destroyed before it.
    GridCell cell(99, tc.centre, glm::vec3(20.f));
    s.layer->SpawnFromMask(cell, tc.mask);
    // Exact float comparison works here because the inputs and results are small whole numbers and
    // halves, which floats hold without rounding.
    EXPECT_EQ(Positions(cell.obstacles), tc.expected);
    // Checks both directions: the warning must be there when nothing is placed, and must be absent
    // when at least one obstacle is.
    EXPECT_EQ(s.h.log().Contains("places nothing", engine::log::Level::Warning),
              tc.expected.empty());
    for (const auto& o : cell.obstacles)
        EXPECT_EQ(o->transform().parent(), s.layer->activeObjectsContainer.get());
}

INSTANTIATE_TEST_SUITE_P(
    Masks, PatternMaskTest,
    ::testing::Values(
        MaskCase{"MiddleLaneOpen", 4.f, {0, 0, 100}, {0, E, 2}, {{-4, 1.5f, 100}, {4, 1.5f, 108}}},
        MaskCase{"OddLanesHaveOneOnTheCentreLine",
                 4.f,
                 {10, 0, 50},
                 {0, 0, 0},
                 {{6, 1.5f, 50}, {10, 1.5f, 50}, {14, 1.5f, 50}}},
        MaskCase{"EvenLanesHaveNoneOnTheCentreLine",
                 4.f,
                 {0, 0, 0},
                 {0, 0, 0, 0},
                 {{-6, 1.5f, 0}, {-2, 1.5f, 0}, {2, 1.5f, 0}, {6, 1.5f, 0}}},
        MaskCase{"NegativeRowsLieNearerThePlayer",
                 400.f,
                 {0, 0, 1000},
                 {-1, E, E, E, -1},
                 {{-800, 1.5f, 600}, {800, 1.5f, 600}}},
        MaskCase{"ZeroWidthStacksAtTheCentre",
                 0.f,
                 {5, 0, 20},
                 {0, 3, -2},
                 {{5, 1.5f, 20}, {5, 1.5f, 20}, {5, 1.5f, 20}}},
        MaskCase{"EmptyMask", 4.f, {0, 0, 100}, {}, {}},
        MaskCase{"OnlyEmptyLanes", 4.f, {0, 0, 100}, {E, E, E, E, E}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing library counts as a layer with nothing to do, not as a mistake. The check is on the
// number of warnings of any text, so a new warning on this path breaks the test.
TEST(PatternLayerTest, WithoutALibraryCellsStayEmptySilently) {
    LayerScene<Grid_ObstaclesPattern> s([](Grid_ObstaclesPattern& g) {
        g.objectList = {Plain("Block")};
        g.obstacleWidth = 4.f;
    });
    for (const auto& cell : s.layer->gridAreas) EXPECT_TRUE(cell->obstacles.empty());
    EXPECT_EQ(s.h.log().Count(engine::log::Level::Warning), 0u);
}

TEST(PatternLayerTest, PatternsWithoutTemplatesAreSkippedWithALogLine) {
    LayerScene<Grid_ObstaclesPattern> s([](Grid_ObstaclesPattern& g) {
        auto library = std::make_shared<ObstaclePatternLibrary>();
        // One line of three filled lanes. `objectList` is left empty, so the layer has a pattern
        // to place but nothing to place it with.
        library->patterns = {{{0, 0, 0}}};
        g.patternLibrary = library;
        g.obstacleWidth = 4.f;
    });
    for (const auto& cell : s.layer->gridAreas) EXPECT_TRUE(cell->obstacles.empty());
    EXPECT_TRUE(s.h.log().Contains("no template to choose from", engine::log::Level::Warning));
}

TEST(PatternLayerTest, EveryCellGetsOneOfTheLibrarysLinesInOneTemplate) {
    LayerScene<Grid_ObstaclesPattern> s([](Grid_ObstaclesPattern& g) {
        auto library = std::make_shared<ObstaclePatternLibrary>();
        // The two lines differ in how many obstacles they give, two for {0, E, 0} and one for {E,
        // 0, E}, which is why a cell may hold either number.
        library->patterns = {{{0, E, 0}}, {{E, 0, E}}};
        g.patternLibrary = library;
        g.obstacleWidth = 4.f;
        g.objectList = {Plain("Block"), Plain("Rock")};
    });
    for (const auto& cell : s.layer->gridAreas) {
        // Asserted, not just expected, because it also guards the `front()` call below against an
        // empty list.
        ASSERT_TRUE(cell->obstacles.size() == 1 || cell->obstacles.size() == 2);
        // The template is chosen once for a whole line. A choice made for each lane would sooner
        // or later mix Block and Rock in one cell.
        for (const auto& o : cell->obstacles) EXPECT_EQ(o->name(), cell->obstacles.front()->name());
    }
}

// ---- Difficulty steps.

struct DifficultyCase {
    // x is the least number of obstacles per cell and y the most.
    glm::ivec2 count;
    double distance;
    int perCell;
};

class DifficultyTest : public ::testing::TestWithParam<DifficultyCase> {};

// The expected numbers follow min(x + whole steps travelled, y), with a step every 10000. For {1,
// 3}, 9999 gives 1 + 0 = 1, 10000 gives 2, 20000 gives 3, and 50000 would give 6 but is held at 3.
// For {3, 1} the upper limit wins at once, so even distance 0 gives 1.
TEST_P(DifficultyTest, ObstaclesPerRecycledCell) {
    const DifficultyCase& tc = GetParam();
    LayerScene<Grid_ObstaclesRandom> s([&](Grid_ObstaclesRandom& g) { g.noOfOjects = tc.count; });
    EXPECT_EQ(s.layer->objectsPerGrid, tc.count.x);  // the cells made at start
    // The ship stands still in this scene, so the distance is written directly and the update is
    // called by hand instead of waiting for a recycled cell.
    s.layer->distanceTravelled = tc.distance;
    s.layer->UpdateDifficulty();
    EXPECT_EQ(s.layer->objectsPerGrid, tc.perCell);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DifficultyTest,
    ::testing::Values(DifficultyCase{{1, 3}, 0, 1}, DifficultyCase{{1, 3}, 9999, 1},
                      DifficultyCase{{1, 3}, 10000, 2}, DifficultyCase{{1, 3}, 20000, 3},
                      DifficultyCase{{1, 3}, 50000, 3},
                      // A most below the least: start cells hold the least, recycled the most.
                      DifficultyCase{{3, 1}, 0, 1}, DifficultyCase{{3, 1}, 50000, 1},
                      DifficultyCase{{0, 0}, 50000, 0}));

TEST(DifficultyTest, AZeroDistanceStepIsSkippedWithALogLineInsteadOfDividedBy) {
    LayerScene<Grid_ObstaclesRandom> s([](Grid_ObstaclesRandom& g) {
        g.noOfOjects = {2, 4};
        // A step of zero would otherwise be the divisor when the steps are counted.
        g.difficultyIncreaseDistance = 0.f;
    });
    // With the usual step of 10000 this distance would raise the count from 2 to the upper limit
    // of 4, so a result of 2 shows that no step was applied.
    s.layer->distanceTravelled = 30000.0;
    s.layer->UpdateDifficulty();
    EXPECT_EQ(s.layer->objectsPerGrid, 2);
    EXPECT_TRUE(s.h.log().Contains("difficultyIncreaseDistance is 0", engine::log::Level::Warning));
}

// ---- Level layout.

TEST(LevelLayoutTest, TheFirstSegmentsFollowTheListThenTheyAreRandom) {
    // Eight cells against three templates: the first three must take A, B and C in order, and the
    // other five are left to chance.
    LayerScene<Grid_LevelLayout> s([](Grid_LevelLayout& g) {
        g.numberOfGrids = 8;
        g.objectList = {Plain("A"), Plain("B"), Plain("C")};
    });
    std::vector<std::string> names;
    for (const auto& cell : s.layer->gridAreas) {
        // Exactly one segment per cell, which also makes the later `front()` calls valid.
        ASSERT_EQ(cell->levelSegments.size(), 1u);
        names.push_back(cell->levelSegments.front()->name());
    }
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"A", "B", "C"}));
    // The index stops at the size of the list once each template has had its turn, which marks the
    // change to random choice.
    EXPECT_EQ(s.layer->currentObjectIndex, 3);
    // These picks are random, so only membership of the list is checked. Repeats are allowed.
    for (size_t i = 3; i < names.size(); ++i)
        EXPECT_TRUE(names[i] == "A" || names[i] == "B" || names[i] == "C");
    for (const auto& cell : s.layer->gridAreas) {
        const glm::vec3 at = cell->levelSegments.front()->transform().position();
        // A segment follows its cell in x and z but sits at height 0, whatever the height of the
        // centre.
        EXPECT_EQ(at, glm::vec3(cell->centerPosition.x, 0.f, cell->centerPosition.z));
    }
}

TEST(LevelLayoutTest, ObstaclesShotInASegmentArePresentAgainWhenItIsPlacedAnew) {
    // The rock is a child of the segment, so it travels with the segment through the pool and is
    // not in the cell's own list of placed objects.
    const engine::Prefab segment{"Segment", [](engine::GameObject& root) {
                                     auto& rock =
                                         engine::GameObject::Create("Rock", &root.transform());
                                     rock.SetTag("Obstacle");
                                     rock.AddComponent<Obstacle>();
                                 }};
    LayerScene<Grid_LevelLayout> s(
        [&](Grid_LevelLayout& g) {
            g.objectList = {segment};
            // Three cells, numbered 0 to 2. With these settings, entering cell 1 takes one cell
            // from the front and adds number 3 at the back. A single template means that the
            // refill can reuse the copy just released.
            g.numberOfGrids = 3;
            g.triggerRespawn = 2;
            g.gridsToRespawn = 1;
        },
        50.f);
    // Kept as a plain address so that the copy can be recognised after recycling. The rock
    // reference also depends on the segment being pooled and not destroyed.
    engine::GameObject* first = s.layer->gridAreas.front()->levelSegments.front().get();
    engine::GameObject& rock = first->transform().Find("Rock")->gameObject();
    rock.SetActive(false);  // shot on this pass
    s.h.StepFixed(21);      // the player enters cell 1: cell 0 is refilled with the same copy
    // Shows that recycling really took place. Without this, the checks below would say nothing
    // about a segment placed a second time.
    ASSERT_EQ(s.layer->gridAreas.back()->id, 3);
    // The same address proves that the old copy came back from the pool. A fresh copy would have
    // an active rock anyway and would hide a failure to restore it.
    EXPECT_EQ(s.layer->gridAreas.back()->levelSegments.front().get(), first);
    // Looks at the rock's own switch, which stays off if only the root of the segment is turned on
    // again.
    EXPECT_TRUE(rock.activeSelf());
}

// ---- Chunks.

engine::Prefab Chunk(bool withPoints) {
    // `withPoints` is captured by value because the builder runs after this function has returned.
    return engine::Prefab{"Chunk", [withPoints](engine::GameObject& root) {
                              if (!withPoints) return;
                              auto& points = root.AddComponent<ObstacleSpawnPoints>();
                              // The two points differ in both x and z, so a swapped order, a lost
                              // axis or a missed scale changes the expected positions.
                              for (glm::vec3 local : {glm::vec3(-5, 0, 0), glm::vec3(5, 0, 3)}) {
                                  auto& p = engine::GameObject::Create("Point", &root.transform());
                                  p.transform().SetLocalPosition(local);
                                  // The component refers to child transforms of the same copy, so
                                  // each placed chunk leads to its own points.
                                  points.spawnPoints.emplace_back(&p.transform());
                              }
                          }};
}

TEST(ChunkLayerTest, ObstaclesGoToTheSpawnPointsAsPlacedAndScaledWithTheChunk) {
    LayerScene<Grid_ObstaclesChunkPosition> s([](Grid_ObstaclesChunkPosition& g) {
        g.numberOfGrids = 2;
        g.objectList = {Chunk(true)};
        g.obstaclePrefabs = {Plain("Pebble")};
        g.objectYOffset = 1.f;
        g.randomizeSpawnTransform = true;
        // Equal ends make the random scale exactly 2, which lets the expected places be worked out
        // by hand.
        g.randomScaleRange = {2.f, 2.f};
    });
    for (const auto& cell : s.layer->gridAreas) {
        const glm::vec3 c(cell->centerPosition.x, 1.f, cell->centerPosition.z);
        // The chunk itself and one obstacle for each of its two points. The chunk is listed first.
        ASSERT_EQ(cell->obstacles.size(), 3u);
        EXPECT_EQ(cell->obstacles[0]->name(), "Chunk");
        // Points scale with the chunk: local (-5, 0, 0) becomes an offset of (-10, 0, 0), and (5,
        // 0, 3) becomes (10, 0, 6). The layer's height offset of 1 is counted once, in `c`.
        EXPECT_EQ(Positions(cell->obstacles),
                  (std::vector<glm::vec3>{c, c + glm::vec3(-10, 0, 0), c + glm::vec3(10, 0, 6)}));
        // Obstacles take their places from the chunk's points but hang directly under the
        // container, as siblings of the chunk and not as its children.
        for (const auto& o : cell->obstacles)
            EXPECT_EQ(o->transform().parent(), s.layer->activeObjectsContainer.get());
    }
}

// Obstacle templates are supplied but there is nowhere to put them. The single object per cell is
// the chunk, and this is a normal case that logs no warning.
TEST(ChunkLayerTest, AChunkWithoutSpawnPointsIsPlacedAlone) {
    LayerScene<Grid_ObstaclesChunkPosition> s([](Grid_ObstaclesChunkPosition& g) {
        g.objectList = {Chunk(false)};
        g.obstaclePrefabs = {Plain("Pebble")};
    });
    for (const auto& cell : s.layer->gridAreas) EXPECT_EQ(cell->obstacles.size(), 1u);
    EXPECT_EQ(s.h.log().Count(engine::log::Level::Warning), 0u);
}

TEST(ChunkLayerTest, SpawnPointsWithoutObstacleTemplatesAreSkippedWithALogLine) {
    LayerScene<Grid_ObstaclesChunkPosition> s(
        [](Grid_ObstaclesChunkPosition& g) { g.objectList = {Chunk(true)}; });
    // The chunk is still placed. Only its obstacles are left out.
    for (const auto& cell : s.layer->gridAreas) EXPECT_EQ(cell->obstacles.size(), 1u);
    EXPECT_TRUE(s.h.log().Contains("has spawn points but no obstacle template",
                                   engine::log::Level::Warning));
}

// ---- Containers.

TEST(GridLayersTest, TwoObstacleLayersEachKeepTheirOwnContainersOfTheSameName) {
    testsupport::ResetRunClock(1.f);
    engine::testing::Harness h;
    Grid_ObstaclesPattern* pattern = nullptr;
    Grid_ObstaclesRandom* random = nullptr;
    h.BuildScene([&] {
        pattern = &engine::GameObject::Create("Pattern").AddComponent<Grid_ObstaclesPattern>();
        random = &engine::GameObject::Create("Random").AddComponent<Grid_ObstaclesRandom>();
        // Only this layer is given a parent for its containers. The other keeps the default, so
        // one scene covers both a nested container and one at the root.
        random->poolContainerParent = &random->transform();
    });
    h.StepFixed(1);
    EXPECT_EQ(pattern->activeObjectsContainer->name(), "[Obstacles] : [Active Objects]");
    EXPECT_EQ(random->activeObjectsContainer->name(), "[Obstacles] : [Active Objects]");
    EXPECT_EQ(pattern->poolContainer->name(), "[Obstacles] : [InActive Objects]");
    // The names are equal by design, so only the addresses can show that the layers do not share a
    // container, as a lookup by name would make them do.
    EXPECT_NE(pattern->activeObjectsContainer.get(), random->activeObjectsContainer.get());
    EXPECT_NE(pattern->poolContainer.get(), random->poolContainer.get());
    EXPECT_EQ(random->activeObjectsContainer->parent(), &random->transform());
    EXPECT_EQ(pattern->activeObjectsContainer->parent(), nullptr);
}

// ---- A layer switched on in mid-play.

/// What a started pick-up layer shows: its containers, its pools, and per cell the number,
/// the centre and the names and places of what was put in it.
struct StartedLayer {
    std::vector<std::string> containers;
    // Pool names in the order in which the layer's map yields them. The comparison is sensitive to
    // that order.
    std::vector<std::string> pools;
    std::vector<int> ids;
    std::vector<glm::vec3> centres;
    std::vector<std::string> placedNames;
    std::vector<glm::vec3> placedAt;
    // Compares member by member with exact floats, so two starts are equal only if they drew the
    // same random numbers in the same order.
    bool operator==(const StartedLayer&) const = default;
};

// Copies names and positions out as plain values, so the record stays usable after the scene it
// was read from is gone. The layer must have started, since both containers are dereferenced.
StartedLayer Record(const Grid_Collectibles& layer) {
    StartedLayer r;
    r.containers = {layer.poolContainer->name(), layer.activeObjectsContainer->name()};
    for (const auto& [name, queue] : layer.objectPools) r.pools.push_back(name);
    for (const auto& cell : layer.gridAreas) {
        r.ids.push_back(cell->id);
        r.centres.push_back(cell->centerPosition);
        // Pick-ups go into flat lists, cell after cell in row order, with each name at the same
        // index as its position.
        for (const auto& o : cell->collectibles) {
            r.placedNames.push_back(o->name());
            r.placedAt.push_back(o->transform().position());
        }
    }
    return r;
}

struct LateStartCase {
    const char* name;
    /// Frames the layer sleeps before it is switched on (0: active from the build).
    int framesAsleep;
    // Whether `PrepareMemory` is called during the build, before the layer has started.
    bool prepared;
};

class LateStartTest : public ::testing::TestWithParam<LateStartCase> {};

// Made ready at the build or not, switched on at once or later: the layer starts with the same
// cells holding the same pick-ups at the same places (it seeds the shared generator when it
// wakes), and preparing makes no object.
TEST_P(LateStartTest, ALayerSwitchedOnLaterFillsTheSameFirstCells) {
    // Runs one complete start in a harness of its own, with the run clock reset first, so nothing
    // carries over from one run to the next.
    auto start = [](const LateStartCase& tc) {
        testsupport::ResetRunClock(1.f);
        engine::testing::Harness h;
        Grid_Collectibles* layer = nullptr;
        size_t objectsBeforePreparing = 0;
        size_t objectsAfterPreparing = 0;
        h.BuildScene([&] {
            content::StandInShip::Create(glm::vec3(0.f), 0.f);
            layer = &engine::GameObject::Create("Pickups").AddComponent<Grid_Collectibles>();
            layer->objectList = {Plain("Heart"), Plain("Star"), Plain("Shield")};
            layer->numberOfGrids = 5;
            layer->objectsPerGrid = 3;
            layer->poolContainerParent = &layer->transform();
            // Switched off inside the build, before any step, so the layer does not start and
            // makes no cells while it sleeps.
            if (tc.framesAsleep > 0) layer->gameObject().SetActive(false);
            // The counts are taken directly around the call, after every other object of the scene
            // exists, so a difference can only come from preparing.
            objectsBeforePreparing = engine::detail::AllObjects().size();
            if (tc.prepared) layer->PrepareMemory();
            objectsAfterPreparing = engine::detail::AllObjects().size();
        });
        EXPECT_EQ(objectsAfterPreparing, objectsBeforePreparing);
        const void* rowBefore = nullptr;
        if (tc.framesAsleep > 0) {
            h.Step(tc.framesAsleep);
            EXPECT_TRUE(layer->gridAreas.empty());
            if (tc.prepared) {
                // Five is `numberOfGrids`: the list has room for the whole row but holds no cell
                // yet. An unprepared layer makes no such promise.
                EXPECT_GE(layer->gridAreas.capacity(), 5u);
            }
            // Only the address of the list's storage is kept, for comparison. It is never read
            // through.
            rowBefore = layer->gridAreas.data();
            layer->gameObject().SetActive(true);
        }
        h.Step(1);
        if (tc.prepared && tc.framesAsleep > 0) {
            // A vector keeps its storage until it outgrows its capacity, so an unchanged address
            // means that filling five cells caused no new allocation.
            EXPECT_EQ(static_cast<const void*>(layer->gridAreas.data()), rowBefore)
                << "the row fills the list made ready";
        }
        return Record(*layer);
    };
    // The reference run is active from the build and not prepared, the one combination that the
    // parameter list leaves out.
    const StartedLayer atOnce = start({"reference", 0, false});
    ASSERT_EQ(atOnce.ids.size(), 5u);
    // Five cells with three pick-ups each. Checking the sizes first keeps the final comparison
    // from passing on two empty records.
    ASSERT_EQ(atOnce.placedNames.size(), 15u);
    EXPECT_EQ(atOnce.containers, (std::vector<std::string>{"[Collectibles] : [InActive Objects]",
                                                           "[Collectibles] : [Active Objects]"}));
    EXPECT_EQ(start(GetParam()), atOnce);
}

INSTANTIATE_TEST_SUITE_P(Starts, LateStartTest,
                         ::testing::Values(LateStartCase{"PreparedAndActiveFromTheBuild", 0, true},
                                           LateStartCase{"SwitchedOnLater", 40, false},
                                           LateStartCase{"PreparedAndSwitchedOnLater", 40, true}),
                         [](const ::testing::TestParamInfo<LateStartCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace game
