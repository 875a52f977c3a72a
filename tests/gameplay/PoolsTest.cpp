// Reuse of objects: the grid layers' pools by template name (first in, first out) and the pool
// manager's pools by kind (rotation, bullet volleys).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "gameplay/Bullets.h"
#include "gameplay/PoolManager.h"
#include "gameplay/WorldTestSupport.h"
#include "gameplay/grid/Grid_Collectibles.h"

namespace game {
namespace {

using testsupport::Plain;

// ---- Grid pools.

struct GridPools : ::testing::Test {
    engine::testing::Harness h;
    Grid_Collectibles* grid = nullptr;
    // The prefab's name is the key of its pool, so the spawns in these tests that use it share one
    // queue.
    const engine::Prefab thing = Plain("Thing");

    void SetUp() override {
        h.BuildScene(
            [&] { grid = &engine::GameObject::Create("Grid").AddComponent<Grid_Collectibles>(); });
        // The first step runs after the scene is built, so each test body works with a grid whose
        // component has already been through a frame.
        h.Step(1);
    }
};

TEST_F(GridPools, IdleCopiesAreHandedOutOldestFirst) {
    std::vector<engine::GameObject*> made;
    // Nothing has been returned yet, so the pool is empty and the three calls make three separate
    // copies, at x = 0, 1 and 2.
    for (int i = 0; i < 3; ++i) made.push_back(grid->SpawnFromPool(thing, glm::vec3(i, 0, 0)));
    for (engine::GameObject* go : made) {
        EXPECT_EQ(go->name(), "Thing");
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), grid->activeObjectsContainer.get());
    }
    // The order of return fixes the order expected further down: made[0] goes back first and must
    // come out first. A last-in, first-out pool would hand out made[2] instead.
    for (engine::GameObject* go : made) grid->ReturnToPool(*go);
    for (engine::GameObject* go : made) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), grid->poolContainer.get());
    }
    // The new positions, z = 50, 51 and 52, differ from those of the first round, so a reused copy
    // that kept its old place would fail here.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* again = grid->SpawnFromPool(thing, glm::vec3(0, 0, 50 + i));
        EXPECT_EQ(again, made[static_cast<size_t>(i)]);
        EXPECT_EQ(again->transform().position(), glm::vec3(0, 0, 50 + i));
        EXPECT_EQ(again->transform().parent(), grid->activeObjectsContainer.get());
    }
    // An empty pool makes a new copy.
    EXPECT_EQ(std::find(made.begin(), made.end(), grid->SpawnFromPool(thing, glm::vec3(0))),
              made.end());
}

// Copy a is at the front of the queue when it is destroyed, so the next spawn meets the dead entry
// first and has to pass over it to reach b.
TEST_F(GridPools, ADestroyedPooledCopyIsSkipped) {
    engine::GameObject* a = grid->SpawnFromPool(thing, glm::vec3(0));
    engine::GameObject* b = grid->SpawnFromPool(thing, glm::vec3(0));
    grid->ReturnToPool(*a);
    grid->ReturnToPool(*b);
    engine::Destroy(*a);
    // Destruction is completed by the engine step, not by the Destroy call, so the pool must not
    // be asked before this has run.
    h.Step(1);
    EXPECT_EQ(grid->SpawnFromPool(thing, glm::vec3(0)), b);
}

TEST_F(GridPools, ACopyWithoutAPoolIsLoggedAndDestroyed) {
    // This object is created directly and no template called "Stray" was ever spawned, so the grid
    // has no pool under its name.
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    grid->ReturnToPool(stray);
    EXPECT_TRUE(h.log().Contains("No object found to pool Stray (GameObject)"));
    // No step runs in between, so the object is still there to be read and only the request for
    // its destruction is checked.
    EXPECT_TRUE(stray.destroyRequested());
}

TEST_F(GridPools, RandomTransformsDrawAScaleAndThreeAnglesInTheirRanges) {
    grid->randomizeSpawnTransform = true;
    grid->randomScaleRange = {0.5f, 2.f};
    grid->randomRotationRange = {10.f, 20.f};
    // The values are random, so one draw would prove little. None of the copies is returned, which
    // makes each of the 20 spawns a fresh one.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = grid->SpawnFromPool(thing, glm::vec3(0));
        const glm::vec3 s = go->transform().localScale();
        // Exact equality holds because one drawn scale serves all three axes; a draw per axis
        // would almost surely differ.
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 2.f);
        const glm::vec3 e = go->transform().eulerAngles();
        for (int a = 0; a < 3; ++a) {
            // Angles read back from a rotation carry rounding errors, hence the margin of 0.001,
            // which the scale above does not need.
            EXPECT_GE(e[a], 10.f - 1e-3f);
            EXPECT_LE(e[a], 20.f + 1e-3f);
        }
    }
}

// ---- The pool manager.

content::WorldData::BulletTemplate BulletData() {
    content::WorldData::BulletTemplate b;
    b.name = "Bullet";
    b.speed = 700.f;
    b.range = 2000.f;
    b.radius = 6.f;
    b.trailLifetime = 0.25f;
    b.withTrailVFX = true;
    return b;
}

// There is no SetUp here, because each test wants other pools: a test calls Build first, and only
// then are pools, guns and the pool dictionary usable.
struct Pools : ::testing::Test {
    engine::testing::Harness h;
    PoolManager* pools = nullptr;
    std::vector<engine::Ref<engine::Transform>> guns;

    void Build(std::vector<PoolManager::Pool> list) {
        h.BuildScene([&] {
            pools = &engine::GameObject::Create("PoolManager").AddComponent<PoolManager>();
            // The list has to be in place before the step below, since the manager fills its
            // queues from it at start.
            pools->pools = std::move(list);
            // There are three gun points although a volley uses two, so a test can tell that the
            // third, at x = 90, is left out.
            for (float x : {-30.f, 30.f, 90.f}) {
                auto& gun = engine::GameObject::Create("Gun");
                gun.transform().SetPosition(glm::vec3(x, 0.f, 80.f));
                guns.emplace_back(&gun.transform());
            }
        });
        h.Step(1);
    }

    // Reads the queue from front to back without taking anything, so index 0 is the copy handed
    // out next. Handing out copies turns the queue, so tests that compare the order take this list
    // beforehand. A tag without a pool makes at() throw.
    std::vector<engine::GameObject*> Copies(PoolTag tag) {
        std::vector<engine::GameObject*> out;
        const ObjectQueue& q = pools->poolDictionary.at(tag);
        for (size_t i = 0; i < q.size(); ++i) out.push_back(q.At(i).get());
        return out;
    }
};

TEST_F(Pools, PoolsAreFilledWithInactiveCopiesAtStart) {
    Build({{PoolTag::DestructableMetriod, Plain("Meteor"), 3}});
    EXPECT_EQ(PoolManager::Instance.get(), pools);
    const auto copies = Copies(PoolTag::DestructableMetriod);
    ASSERT_EQ(copies.size(), 3u);
    for (engine::GameObject* go : copies) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->name(), "Meteor");
        EXPECT_EQ(go->transform().parent(), nullptr);
    }
}

TEST_F(Pools, APoolOfThreeAskedFourTimesHandsOutItsFirstCopyAgainMoved) {
    Build({{PoolTag::DestructableMetriod, Plain("Meteor"), 3}});
    const auto copies = Copies(PoolTag::DestructableMetriod);
    std::vector<engine::GameObject*> handed;
    const glm::quat turned = engine::QuatFromEuler({0.f, 90.f, 0.f});
    // The z values are 0, 100, 200 and 300. A copy goes to the back of the queue as it is handed
    // out, so the fourth call finds copies[0] again, still active, and moves it from 0 to 300.
    for (int i = 0; i < 4; ++i)
        handed.push_back(
            pools->SpawnFromPool(PoolTag::DestructableMetriod, glm::vec3(0, 0, 100.f * i), turned));
    EXPECT_EQ(handed,
              (std::vector<engine::GameObject*>{copies[0], copies[1], copies[2], copies[0]}));
    EXPECT_EQ(copies[0]->transform().position(), glm::vec3(0, 0, 300));
    EXPECT_TRUE(copies[0]->activeSelf());
    // The rotation asked for is not applied.
    EXPECT_EQ(copies[0]->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// With copies[0] gone the queue shrinks to two, so three requests give copies 1, 2 and 1 instead
// of making a replacement.
TEST_F(Pools, ADestroyedCopyLeavesTheRotation) {
    Build({{PoolTag::DestructableMetriod, Plain("Meteor"), 3}});
    const auto copies = Copies(PoolTag::DestructableMetriod);
    engine::Destroy(*copies[0]);
    h.Step(1);
    const glm::quat id(1, 0, 0, 0);
    EXPECT_EQ(pools->SpawnFromPool(PoolTag::DestructableMetriod, glm::vec3(0), id), copies[1]);
    EXPECT_EQ(pools->SpawnFromPool(PoolTag::DestructableMetriod, glm::vec3(0), id), copies[2]);
    EXPECT_EQ(pools->SpawnFromPool(PoolTag::DestructableMetriod, glm::vec3(0), id), copies[1]);
}

TEST_F(Pools, BulletsComeOnlyFromVolleysAndAMissingKindIsLogged) {
    Build({{PoolTag::Bullets, content::WorldTemplates::MakeBullet(BulletData()), 4}});
    const glm::quat id(1, 0, 0, 0);
    EXPECT_EQ(pools->SpawnFromPool(PoolTag::Bullets, glm::vec3(0), id), nullptr);
    // This must come before the request for the missing kind, which writes the very text that is
    // ruled out here.
    EXPECT_FALSE(h.log().Contains("Pool with tag"));
    EXPECT_EQ(pools->SpawnFromPool(PoolTag::DestructableMetriod, glm::vec3(0), id), nullptr);
    EXPECT_TRUE(h.log().Contains("Pool with tag DestructableMetriod doesn't exist."));
}

TEST_F(Pools, TwoVolleysUseTheNextTwoBulletsFromTheFirstTwoGunPoints) {
    Build({{PoolTag::Bullets, content::WorldTemplates::MakeBullet(BulletData()), 4}});
    const auto copies = Copies(PoolTag::Bullets);
    pools->SpawnBullets(&guns);
    pools->SpawnBullets(&guns);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Four bullets at two per volley: bullets 0 and 1 belong to the first volley, 2 and 3 to
        // the second, and i % 2 maps both pairs to gun points 0 and 1.
        const glm::vec3 gun = guns[i % 2]->position();
        EXPECT_TRUE(copies[i]->activeSelf());
        EXPECT_EQ(copies[i]->transform().position(), gun);
        const Bullets* bullet = copies[i]->GetComponent<Bullets>();
        EXPECT_TRUE(bullet->isFire);
        EXPECT_EQ(bullet->startPos, gun);
    }
}

TEST_F(Pools, AVolleyWithoutGunPointsFallsBackToThePlayerShips) {
    Build({{PoolTag::Bullets, content::WorldTemplates::MakeBullet(BulletData()), 2}});
    pools->SpawnBullets(nullptr);  // no ship yet: nothing
    for (engine::GameObject* go : Copies(PoolTag::Bullets)) EXPECT_FALSE(go->activeSelf());
    auto& ship = content::StandInShip::Create(glm::vec3(0.f), 0.f);
    pools->SpawnBullets(nullptr);
    // The pool holds two bullets and the volley used both, so the queue has gone full circle and
    // index 0 is again the bullet of the first gun point.
    const auto copies = Copies(PoolTag::Bullets);
    EXPECT_EQ(copies[0]->transform().position(), ship.gunPoints[0]->position());
    EXPECT_EQ(copies[1]->transform().position(), ship.gunPoints[1]->position());
}

struct VolleyRefusedCase {
    const char* name;
    /// The one pool of the scene: a Bullets pool of this size, or (size < 0) a metriod pool.
    int bulletPoolSize;
    // How many points are taken from the front of guns; Build makes three, so it must not exceed
    // 3.
    size_t gunCount;
    bool logged;
};

class VolleyRefusedTest : public Pools, public ::testing::WithParamInterface<VolleyRefusedCase> {};

TEST_P(VolleyRefusedTest, NothingIsFired) {
    const VolleyRefusedCase& tc = GetParam();
    // Size 0 still makes a Bullets pool, only an empty one, while a negative size leaves the scene
    // without that kind.
    if (tc.bulletPoolSize >= 0)
        Build({{PoolTag::Bullets, content::WorldTemplates::MakeBullet(BulletData()),
                tc.bulletPoolSize}});
    else
        Build({{PoolTag::DestructableMetriod, Plain("Meteor"), 2}});
    // Copied after Build, which is what fills guns.
    std::vector<engine::Ref<engine::Transform>> few(
        guns.begin(), guns.begin() + static_cast<std::ptrdiff_t>(tc.gunCount));
    pools->SpawnBullets(&few);
    // For the empty pool this loop has nothing to check, so that case rests on the warning below.
    for (auto& [tag, queue] : pools->poolDictionary)
        for (size_t i = 0; i < queue.size(); ++i) EXPECT_FALSE(queue.At(i)->activeSelf());
    EXPECT_EQ(h.log().Contains("no bullets fired", engine::log::Level::Warning), tc.logged);
}

// Each case lacks one thing only. OneGunPoint has two bullets but a single point and is refused
// silently; the other two have enough points but no bullet, and that is logged.
INSTANTIATE_TEST_SUITE_P(Cases, VolleyRefusedTest,
                         ::testing::Values(VolleyRefusedCase{"OneGunPoint", 2, 1, false},
                                           VolleyRefusedCase{"NoBulletPool", -1, 2, true},
                                           VolleyRefusedCase{"EmptyBulletPool", 0, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
