// Every obstacle template of the world: a ship that touches the obstacle is hit and not also
// near-missed, and a ship that passes just clear of it is near-missed. An obstacle streams past
// ship stand-ins at a sweep of side offsets, as the world would carry it past the player.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "content/world/WorldData.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/headless/Harness.h"

namespace game::content {
namespace {

std::vector<std::string> ObstacleNames() {
    std::string error;
    std::vector<std::string> names;
    if (const auto world = WorldData::Load(error))
        for (const auto& obstacle : world->templates.obstacles) names.push_back(obstacle.name);
    return names;
}

class NearMissZonesTest : public ::testing::TestWithParam<std::string> {};

TEST(NearMissZonesWorldTest, TheWorldHasObstacles) {
    EXPECT_FALSE(ObstacleNames().empty());
}

TEST_P(NearMissZonesTest, AHitIsNeverAlsoANearMissAndAClosePassIs) {
    std::string error;
    const auto world = WorldData::Load(error);
    ASSERT_TRUE(world) << error;
    const WorldTemplates templates(world->templates);
    const engine::Prefab* prefab = templates.Find(GetParam());
    ASSERT_NE(prefab, nullptr);

    engine::testing::Harness h;
    h.BuildScene([] {});
    int hitsWithoutNearMiss = 0;
    int nearMissesWithoutHit = 0;
    for (float offset = 0.f; offset <= 500.f; offset += 5.f) {
        StandInShip& ship = StandInShip::Create({offset, 0.f, 0.f}, 0.f);
        engine::GameObject& obstacle = engine::Instantiate(*prefab);
        // From well ahead to well behind, 10 units a frame.
        for (float z = 400.f; z >= -400.f; z -= 10.f) {
            obstacle.transform().SetPosition({0.f, 0.f, z});
            h.Step(1);
        }
        const bool hit = ship.ContactCount("Obstacle") > 0;
        const bool nearMiss = ship.ContactCount("NearMiss") > 0;
        EXPECT_FALSE(hit && nearMiss) << "a ship " << offset << " to the side was both";
        if (hit && !nearMiss) ++hitsWithoutNearMiss;
        if (nearMiss && !hit) ++nearMissesWithoutHit;
        engine::Destroy(ship.gameObject());
        engine::Destroy(obstacle);
        h.Step(1);
    }
    EXPECT_GT(hitsWithoutNearMiss, 0) << "a ship in the obstacle's path is hit";
    EXPECT_GT(nearMissesWithoutHit, 0) << "a ship just clear of the obstacle is near-missed";
}

INSTANTIATE_TEST_SUITE_P(WorldObstacles, NearMissZonesTest, ::testing::ValuesIn(ObstacleNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game::content
