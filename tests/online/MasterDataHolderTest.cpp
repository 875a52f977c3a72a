// The long-lived data holder survives scene loads; a later copy destroys itself.

#include "online/MasterDataHolder.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace {

using game::MasterDataHolder;
using game::OrvanFlarnScene;

// The first two scenes share a builder, so loading the second makes another holder beside the one
// that was kept.
TEST(MasterDataHolderTest, FirstHolderKeepsItsDataAcrossScenesWhileLaterCopiesGo) {
    engine::testing::Harness h;
    auto holderScene = [] {
        engine::GameObject::Create("RestAPIModule").AddComponent<MasterDataHolder>();
        engine::GameObject::Create("Other");
    };
    // The third scene creates nothing, so a holder found after it can only have come from before.
    h.SetScenes(
        {{1, "Loading", holderScene}, {2, "Mainmenu", holderScene}, {3, "GameplayLoading", [] {}}});
    h.LoadScene(1);
    h.Step(1);
    MasterDataHolder* first = MasterDataHolder::Instance.get();
    ASSERT_NE(first, nullptr);
    // These values are set on the first holder only; a holder that took its place would not have
    // them.
    first->OrvanLoginData.orvan_id = "OF-1";
    first->leaderboardlist.resize(2);
    first->leaderboardlistUpdated.resize(1);
    first->currentscene = OrvanFlarnScene::Gameplay;

    engine::SceneManager::LoadScene(2);
    h.Step(2);
    const auto holders = engine::FindObjectsOfType<MasterDataHolder>(true);
    ASSERT_EQ(holders.size(), 1u) << "the copy of the menu scene destroyed its own object";
    EXPECT_EQ(holders[0], first);
    // The builder made this object next to the second holder, so finding it shows that the holder
    // removed only its own object.
    EXPECT_NE(engine::Find("Other"), nullptr) << "the rest of the scene stays";

    engine::SceneManager::LoadScene(3);
    h.Step(2);
    ASSERT_EQ(MasterDataHolder::Instance.get(), first);
    EXPECT_EQ(first->OrvanLoginData.orvan_id, "OF-1");
    EXPECT_EQ(first->leaderboardlist.size(), 2u);
    EXPECT_EQ(first->leaderboardlistUpdated.size(), 1u);
    EXPECT_EQ(first->currentscene, OrvanFlarnScene::Gameplay);
}

TEST(MasterDataHolderTest, ANewAppStartsWithoutAHolder) {
    // Instance is static and could carry over from a test that ran earlier in the process;
    // starting a new harness must leave it empty.
    engine::testing::Harness h;
    EXPECT_FALSE(MasterDataHolder::Instance) << "the holder of an earlier app is gone";
}

}  // namespace
