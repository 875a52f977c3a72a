// The selected ship: its model and tuning come from the registry; a stored number with no
// registry entry falls back to ship 0 with a log line.

#include <string>

#include <gtest/gtest.h>

#include "content/ShipContent.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/PlayerModelChanger.h"
#include "gameplay/ships/SpaceshipStateManager.h"
#include "online/MasterDataHolder.h"

namespace game {
namespace {

// Pairs a stored ship number with the registry index that must be flown. The two agree where an
// entry exists; 17 has none and must give 0.
struct SelectCase {
    const char* name;
    int stored;  // -1: nothing stored
    int flown;
    // Checked in both directions: a row with false fails if the fallback line does appear.
    bool logsFallback;
};

void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectedShipTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectedShipTest, FliesTheRegistrysShip) {
    const SelectCase& c = GetParam();
    engine::testing::Harness h;
    // Stored before the scene is built, so the choice is in place when the ship is set up.
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("shipSelected", c.stored);
    std::string error;
    std::optional<GamePrefabs> registry = content::ShipContent::LoadRegistry(error);
    ASSERT_TRUE(registry) << error;
    // A copy taken before the registry is moved into the holder below; afterwards the moved-from
    // original can no longer serve for comparison.
    const GamePrefabs expected = *registry;
    PlayableSpaceship* ship = nullptr;
    h.BuildScene([&] {
        auto& holder = engine::GameObject::Create("Holder").AddComponent<MasterDataHolder>();
        holder.prefabs = std::move(*registry);
        // Gets default settings, so that the tuning compared below has to come from the registry
        // entry.
        ship = &content::ShipContent::BuildPlayerShip(PlayerSettings{});
    });
    h.Step(1);
    // Indexed without a check: the rows go up to 2, so the registry needs at least three ships.
    const GamePrefabs::SpaceshipData& want = expected.SpaceshipInfo[c.flown];
    ASSERT_NE(ship->stateManager.get(), nullptr);
    EXPECT_EQ(ship->stateManager->gameObject().name(), want.shipPrefab.name);
    EXPECT_FLOAT_EQ(ship->settings.forwardSpeed, want.shipStats.forwardSpeed);
    EXPECT_EQ(ship->heart, want.shipStats.heartValue);
    EXPECT_EQ(ship->gunPoints.size(), 2u);
    EXPECT_EQ(h.log().Contains("in the registry, flying ship 0"), c.logsFallback);
}

INSTANTIATE_TEST_SUITE_P(Stored, SelectedShipTest,
                         ::testing::Values(SelectCase{"NothingStored", -1, 0, false},
                                           SelectCase{"SecondShip", 1, 1, false},
                                           SelectCase{"ThirdShip", 2, 2, false},
                                           SelectCase{"UnknownShip", 17, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cannot be a row of the table, where a negative stored value means that nothing is written. It
// calls ResolveShip directly, without a scene or a ship.
TEST(SelectedShipTest, NegativeNumberFallsBackToShipZero) {
    engine::testing::Harness h;
    engine::PlayerPrefs::SetInt("shipSelected", -3);
    std::string error;
    std::optional<GamePrefabs> registry = content::ShipContent::LoadRegistry(error);
    ASSERT_TRUE(registry) << error;
    EXPECT_EQ(PlayerModelChanger::ResolveShip(*registry, -3), 0);
    EXPECT_TRUE(h.log().Contains("no ship -3 in the registry, flying ship 0"));
}

}  // namespace
}  // namespace game
