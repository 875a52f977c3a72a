// The lane limit and the corridor walls agree for every ship of the registry: a player who holds
// a side of the screen glides to a stop short of the wall instead of dying against it.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShipContent.h"
#include "content/world/BuildWorld.h"
#include "content/world/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/headless/InputDriver.h"
#include "engine/input/Screen.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/TouchInput.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace game {
namespace {

struct HoldCase {
    size_t ship;
    std::string shipName;
    float side;
};

std::vector<HoldCase> RegistryCases() {
    std::string error;
    std::vector<HoldCase> cases;
    if (const auto registry = content::ShipContent::LoadRegistry(error)) {
        for (size_t i = 0; i < registry->SpaceshipInfo.size(); ++i)
            for (float side : {-1.f, 1.f})
                cases.push_back({i, registry->SpaceshipInfo[i].shipName, side});
    }
    return cases;
}

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.shipName << (c.side < 0.f ? " holding left" : " holding right");
}

class LaneLimitTest : public ::testing::TestWithParam<HoldCase> {};

TEST(LaneLimitRegistryTest, TheRegistryHasShipsToTest) {
    EXPECT_FALSE(RegistryCases().empty());
}

TEST_P(LaneLimitTest, HoldingASideForTenSecondsStopsShortOfTheWall) {
    const HoldCase& c = GetParam();
    std::string error;
    const auto registry = content::ShipContent::LoadRegistry(error);
    ASSERT_TRUE(registry) << error;
    const auto world = content::WorldData::Load(error);
    ASSERT_TRUE(world) << error;
    const GamePrefabs::SpaceshipData& entry = registry->SpaceshipInfo[c.ship];

    engine::Screen::Set(1080, 1920);
    engine::testing::Harness h;
    GameTime::SetGameplaySpeed(1.f);
    PlayableSpaceship* ship = nullptr;
    // The corridor with its walls, without the obstacle and pick-up layers (they start switched
    // off), so that only a wall can end the run; heat stays off too.
    h.BuildScene(
        [&] {
            content::BuildWorld(*world);
            engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
            ship = &content::ShipContent::BuildPlayerShip(entry.shipStats, &entry.shipPrefab);
            engine::GameObject::Create("TouchInput").AddComponent<TouchInput>();
        },
        "Gameplay", 4);
    h.Step(1);

    // A finger on the steering area's outer edge: full steering towards the side.
    const float x = c.side < 0.f ? 0.05f * 1080.f + 1.f : 0.95f * 1080.f - 1.f;
    engine::testing::InputDriver input;
    input.Hold(0, {x, 700.f});
    float farthest = 0.f;
    for (int frame = 0; frame < 600 && !ship->isDead(); ++frame) {
        h.Step(1);
        farthest = std::max(farthest, c.side * ship->transform().position().x);
    }
    input.Release(0);

    EXPECT_FALSE(ship->isDead()) << "at x " << ship->transform().position().x;
    EXPECT_GT(farthest, content::ShipContent::kLaneLimit) << "the ship reached the lane limit";
    EXPECT_LT(farthest + 40.f, world->templates.walls.innerX)
        << "the ship's side stays off the wall's inner face";
    GameTime::SetGameplaySpeed(0.f);
}

INSTANTIATE_TEST_SUITE_P(RegistryShips, LaneLimitTest, ::testing::ValuesIn(RegistryCases()),
                         [](const auto& info) {
                             return info.param.shipName +
                                    (info.param.side < 0.f ? "_HoldsLeft" : "_HoldsRight");
                         });

}  // namespace
}  // namespace game
