// Bullets: flight on the engine's step, retirement at the range or after a hit (at once, or once
// the trail has faded), hits on ships, and a bullet handed out again while its trail fades.

#include "gameplay/Bullets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/PoolManager.h"
#include "gameplay/WorldTestSupport.h"

namespace game {
namespace {

content::WorldData::BulletTemplate BulletData(bool trail, float range = 2000.f) {
    content::WorldData::BulletTemplate b;
    b.name = "Bullet";
    b.speed = 700.f;
    b.range = range;
    b.radius = 6.f;
    b.trailLifetime = 0.25f;
    b.withTrailVFX = trail;
    return b;
}

content::WorldData::ObstacleTemplate Barrier() {
    content::WorldData::ObstacleTemplate o;
    o.name = "Barrier";
    o.shape = content::WorldData::ObstacleTemplate::Shape::Box;
    o.size = glm::vec3(300.f, 150.f, 60.f);
    o.nearMiss = {glm::vec3(100.f, 150.f, 60.f), 200.f};
    return o;
}

/// A pool of one bullet and two gun points at the origin's sides, facing +z.
struct Range {
    engine::testing::Harness h;
    PoolManager* pools = nullptr;
    std::vector<engine::Ref<engine::Transform>> guns;
    engine::GameObject* bullet = nullptr;
    Bullets* b = nullptr;

    explicit Range(const content::WorldData::BulletTemplate& data, int poolSize = 1) {
        h.BuildScene([&] {
            pools = &engine::GameObject::Create("Pools").AddComponent<PoolManager>();
            pools->pools = {
                {PoolTag::Bullets, content::WorldTemplates::MakeBullet(data), poolSize}};
            for (float x : {0.f, 500.f}) {
                auto& gun = engine::GameObject::Create("Gun");
                gun.transform().SetPosition(glm::vec3(x, 0.f, 0.f));
                guns.emplace_back(&gun.transform());
            }
        });
        h.StepFixed(1);
        bullet = pools->poolDictionary.at(PoolTag::Bullets).At(0).get();
        b = bullet->GetComponent<Bullets>();
    }

    /// With a pool of one, the second bullet of the volley takes the same copy again: fire from
    /// the first gun point only by giving the same point twice.
    void Fire() {
        std::vector<engine::Ref<engine::Transform>> same{guns[0], guns[0]};
        pools->SpawnBullets(&same);
    }
    float Z() const { return bullet->transform().position().z; }
    bool BodyShown() const { return b->bulletObj->activeSelf(); }
};

TEST(BulletsTest, ABulletFliesAlongItsForwardAxisAtItsSpeedPerEngineStep) {
    Range r(BulletData(true));
    r.Fire();
    r.h.StepFixed(10);
    EXPECT_NEAR(r.Z(), 700.f * 0.02f * 10.f, 1e-3);
    EXPECT_TRUE(r.BodyShown());
    EXPECT_TRUE(r.b->trailVFX->isEmitting());
    // The run clock does not enter into it.
    testsupport::ResetRunClock();
    r.h.StepFixed(10);
    EXPECT_NEAR(r.Z(), 700.f * 0.02f * 20.f, 1e-3);
}

TEST(BulletsTest, AtItsRangeABulletWithATrailHidesItsBodyAndRetiresWhenTheTrailIsGone) {
    Range r(BulletData(true, 100.f));
    r.Fire();
    r.h.StepFixed(8);  // 112 units: past the range
    EXPECT_TRUE(r.bullet->activeSelf());
    EXPECT_FALSE(r.BodyShown());
    EXPECT_FALSE(r.b->trailVFX->isEmitting());
    r.h.RunFor(0.3);  // the trail's 0.25 s
    EXPECT_FALSE(r.bullet->activeSelf());
}

TEST(BulletsTest, AtItsRangeABulletWithoutATrailRetiresAtOnce) {
    Range r(BulletData(false, 100.f));
    EXPECT_FALSE(r.b->trailVFX->gameObject().activeSelf());
    r.Fire();
    r.h.StepFixed(8);
    EXPECT_FALSE(r.bullet->activeSelf());
}

TEST(BulletsTest, AHitOnAnObstacleStopsTheBulletWhileItsTrailFades) {
    Range r(BulletData(true));
    engine::Instantiate(content::WorldTemplates::MakeObstacle(Barrier()),
                        glm::vec3(0.f, 0.f, 100.f), glm::quat(1, 0, 0, 0));
    r.Fire();
    r.h.StepFixed(6);  // 84 units: the sphere reaches the barrier's face at z 70
    ASSERT_TRUE(r.b->hasCollided);
    const float stoppedAt = r.Z();
    r.h.StepFixed(5);
    EXPECT_EQ(r.Z(), stoppedAt);
    EXPECT_TRUE(r.bullet->activeSelf());
    EXPECT_FALSE(r.BodyShown());
    r.h.RunFor(0.3);
    EXPECT_FALSE(r.bullet->activeSelf());
}

TEST(BulletsTest, ABulletHandedOutAgainWhileItsTrailFadesIsReArmedAndFlies) {
    Range r(BulletData(true));
    engine::Instantiate(content::WorldTemplates::MakeObstacle(Barrier()),
                        glm::vec3(0.f, 0.f, 100.f), glm::quat(1, 0, 0, 0));
    r.Fire();
    r.h.StepFixed(6);
    ASSERT_TRUE(r.b->hasCollided);
    ASSERT_TRUE(r.bullet->activeSelf());  // its trail still fades

    // The next volley takes the same copy (a pool of one), from the second gun point.
    std::vector<engine::Ref<engine::Transform>> second{r.guns[1], r.guns[1]};
    r.pools->SpawnBullets(&second);
    EXPECT_FALSE(r.b->hasCollided);
    EXPECT_TRUE(r.BodyShown());
    EXPECT_TRUE(r.b->trailVFX->isEmitting());
    EXPECT_EQ(r.b->startPos, glm::vec3(500.f, 0.f, 0.f));

    r.h.StepFixed(20);  // well past the old trail's end
    EXPECT_TRUE(r.bullet->activeSelf());
    EXPECT_NEAR(r.Z(), 700.f * 0.02f * 20.f, 1e-3);
    EXPECT_EQ(r.bullet->transform().position().x, 500.f);
}

struct ShipHitCase {
    const char* tag;
    const char* line;
};

class BulletShipHitTest : public ::testing::TestWithParam<ShipHitCase> {};

TEST_P(BulletShipHitTest, TheShipIsToldAndTheBulletStops) {
    Range r(BulletData(false));
    auto& ship = content::StandInShip::Create(glm::vec3(0.f, 0.f, 150.f), 0.f);
    ship.gameObject().SetTag(GetParam().tag);
    r.Fire();
    r.h.StepFixed(10);
    EXPECT_EQ(ship.bulletHits, 1);
    EXPECT_TRUE(r.h.log().Contains(GetParam().line));
    EXPECT_FALSE(r.bullet->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ships, BulletShipHitTest,
                         ::testing::Values(ShipHitCase{"Player", "AI is shooting at Player"},
                                           ShipHitCase{"AI", "Player is shooting at AI"}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(BulletsTest, PickUpsAndNearMissZonesDoNotStopABullet) {
    Range r(BulletData(false));
    content::WorldData::PickupTemplate star{"Star", "C_Star", 40.f};
    engine::Instantiate(content::WorldTemplates::MakePickup(star), glm::vec3(0.f, 0.f, 60.f),
                        glm::quat(1, 0, 0, 0));
    // A barrier 200 to the side: its near-miss zone lies on the bullet's line.
    engine::Instantiate(content::WorldTemplates::MakeObstacle(Barrier()),
                        glm::vec3(-200.f, 0.f, 150.f), glm::quat(1, 0, 0, 0));
    r.Fire();
    r.h.StepFixed(20);
    EXPECT_FALSE(r.b->hasCollided);
    EXPECT_TRUE(r.bullet->activeSelf());
}

}  // namespace
}  // namespace game
