// The simple growing pool: copies made at start, the first idle copy, growth, asteroid lists.

#include "gameplay/ObjectPoolManager.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/WorldTestSupport.h"

namespace game {
namespace {

using testsupport::Plain;

// Builds a scene with one pool and runs a frame, so that a test finds the pool's starting copies
// already made.
struct PoolScene {
    engine::testing::Harness h;
    ObjectPoolManager* pool = nullptr;

    // The setup runs while the scene is being built, before the first step, because the template
    // and pool size must be in place when the copies are made.
    explicit PoolScene(const std::function<void(ObjectPoolManager&)>& setup) {
        h.BuildScene([&] {
            pool = &engine::GameObject::Create("Pool").AddComponent<ObjectPoolManager>();
            setup(*pool);
        });
        h.Step(1);
    }
};

TEST(ObjectPoolManagerTest, WithEveryCopyInUseThePoolGrowsByOne) {
    PoolScene s([](ObjectPoolManager& p) {
        p.pObject = ObjectPoolManager::Object::Star;
        p.prefab = Plain("Star");
        p.poolsize = 3;
    });
    ASSERT_EQ(s.pool->pool.size(), 3u);
    for (const auto& copy : s.pool->pool) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().position(), glm::vec3(0.f));
    }
    // Asking for a copy does not mark it as taken; it counts as idle until the caller activates
    // it.
    engine::GameObject* first = s.pool->GetPoolObject();
    EXPECT_EQ(first, s.pool->pool[0].get());
    EXPECT_FALSE(first->activeSelf());  // the caller activates it
    // With all three active no idle copy is left, so the next request must append a fourth, also
    // handed out inactive.
    for (const auto& copy : s.pool->pool) copy->SetActive(true);
    engine::GameObject* grown = s.pool->GetPoolObject();
    EXPECT_EQ(s.pool->pool.size(), 4u);
    EXPECT_EQ(grown, s.pool->pool.back().get());
    EXPECT_FALSE(grown->activeSelf());
}

TEST(ObjectPoolManagerTest, AsteroidsComeFromTheFirstTwoEntriesOfTheList) {
    PoolScene s([](ObjectPoolManager& p) {
        p.asteroidprefab = {Plain("RockA"), Plain("RockB"), Plain("RockC")};
        p.poolsize = 40;
    });
    std::set<std::string> names;
    for (const auto& copy : s.pool->pool) names.insert(copy->name());
    // The set folds the 40 copies into their distinct names: both leading entries must turn up,
    // and RockC must not.
    EXPECT_EQ(names, (std::set<std::string>{"RockA", "RockB"}));
    EXPECT_TRUE(s.h.log().Contains("asteroids from List is spawned"));
}

TEST(ObjectPoolManagerTest, AShortAsteroidListIsReportedInsteadOfReadPastItsEnd) {
    PoolScene s([](ObjectPoolManager& p) {
        p.asteroidprefab = {Plain("RockA")};
        p.poolsize = 5;
    });
    ASSERT_EQ(s.pool->pool.size(), 5u);
    // With a single entry, all five copies still get made, each from RockA, and the warning states
    // the entry count.
    for (const auto& copy : s.pool->pool) EXPECT_EQ(copy->name(), "RockA");
    EXPECT_TRUE(s.h.log().Contains("asteroidprefab has 1 entries", engine::log::Level::Warning));
}

TEST(ObjectPoolManagerTest, WithoutATemplateNothingIsMade) {
    // Sets the kind but neither a prefab nor an asteroid list, so there is nothing to copy.
    PoolScene s([](ObjectPoolManager& p) { p.pObject = ObjectPoolManager::Object::Bullet; });
    EXPECT_TRUE(s.pool->pool.empty());
    // Growth cannot help without a template either, so the request yields null and callers must be
    // ready for it.
    EXPECT_EQ(s.pool->GetPoolObject(), nullptr);
}

}  // namespace
}  // namespace game
