// Shot obstacles: only a bullet on a shootable obstacle counts, once; the explosion leaves the
// obstacle invisible and untouchable until it is restored and put away; and an obstacle taken
// back mid-explosion is whole the next time it is placed.

#include "gameplay/Obstacle.h"

#include <string>

#include <gtest/gtest.h>

#include "content/world/StandInShip.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/WorldTestSupport.h"
#include "gameplay/grid/Grid_Collectibles.h"

namespace game {
namespace {

/// Stands in for the mesh renderer, so that its switch can be seen.
struct FakeRenderer : engine::Behaviour {};

content::WorldData::ObstacleTemplate ObstacleData(bool shootable, float explosion) {
    content::WorldData::ObstacleTemplate o;
    o.name = shootable ? "Asteroid" : "Barrier";
    o.shape = content::WorldData::ObstacleTemplate::Shape::Sphere;
    o.radius = 60.f;
    o.shootable = shootable;
    o.explosionLifetime = explosion;
    o.nearMiss = {glm::vec3(100.f, 120.f, 120.f), 110.f};
    return o;
}

/// A bullet's contact side: tag, trigger sphere and body, and nothing that moves it.
engine::GameObject& ShotAt(const glm::vec3& at) {
    auto& bullet = engine::GameObject::Create("Shot");
    bullet.SetTag("Bullet");
    bullet.transform().SetPosition(at);
    bullet.AddComponent<engine::Rigidbody>();
    auto& sphere = bullet.AddComponent<engine::SphereCollider>();
    sphere.radius = 6.f;
    sphere.isTrigger = true;
    return bullet;
}

size_t Lines(const engine::log::CaptureSink& log, const std::string& text) {
    size_t n = 0;
    for (const auto& e : log.Entries()) n += e.message.find(text) != std::string::npos;
    return n;
}

struct ObstacleScene {
    engine::testing::Harness h;
    Grid_Collectibles* grid = nullptr;
    engine::Prefab prefab;
    engine::GameObject* object = nullptr;
    Obstacle* obstacle = nullptr;

    ObstacleScene(bool shootable, float explosion) {
        const engine::Prefab base =
            content::WorldTemplates::MakeObstacle(ObstacleData(shootable, explosion));
        prefab = engine::Prefab{base.name, [base](engine::GameObject& root) {
                                    base.build(root);
                                    root.GetComponent<Obstacle>()->obj_Model =
                                        &root.AddComponent<FakeRenderer>();
                                }};
        h.BuildScene(
            [&] { grid = &engine::GameObject::Create("Grid").AddComponent<Grid_Collectibles>(); });
        h.Step(1);
        object = grid->SpawnFromPool(prefab, glm::vec3(0.f, 0.f, 300.f));
        obstacle = object->GetComponent<Obstacle>();
    }

    bool Whole() const {
        return obstacle->obj_Model->enabled() && obstacle->obj_Model_Collider->enabled() &&
               obstacle->obj_Model_NearMissColliders->activeSelf() && !obstacle->nearMissTriggered;
    }
    bool Hidden() const {
        return !obstacle->obj_Model->enabled() && !obstacle->obj_Model_Collider->enabled() &&
               !obstacle->obj_Model_NearMissColliders->activeSelf();
    }
};

TEST(ObstacleTest, ABulletOnAnObstacleThatIsNotShootableChangesNothing) {
    ObstacleScene s(false, 0.f);
    ShotAt(glm::vec3(0.f, 0.f, 300.f));
    s.h.StepFixed(2);
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_TRUE(s.Whole());
    EXPECT_FALSE(s.h.log().Contains("Metriod triggered"));
}

TEST(ObstacleTest, AShotObstacleExplodesInvisibleAndUntouchableThenIsRestoredAndPutAway) {
    ObstacleScene s(true, 1.f);
    ShotAt(glm::vec3(0.f, 0.f, 300.f));
    s.h.StepFixed(1);
    EXPECT_TRUE(s.h.log().Contains("Metriod triggered with Bullet, Destroyed"));
    EXPECT_TRUE(s.h.log().Contains("**$$ Disabling Obstacles"));
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_TRUE(s.obstacle->nearMissTriggered);
    EXPECT_TRUE(s.Hidden());
    EXPECT_TRUE(s.obstacle->vfx_Explosion->isPlaying());

    // A ship flying into it now meets neither the obstacle nor its near-miss zones.
    auto& ship = content::StandInShip::Create(glm::vec3(0.f, 0.f, 300.f), 0.f);
    s.h.StepFixed(10);
    EXPECT_EQ(ship.ContactCount("Obstacle"), 0);
    EXPECT_EQ(ship.ContactCount("NearMiss"), 0);

    s.h.RunFor(1.0);  // the explosion's lifetime, engine time
    EXPECT_TRUE(s.h.log().Contains("**$$ Enabling Obstacles"));
    EXPECT_FALSE(s.object->activeSelf());
    EXPECT_TRUE(s.Whole());
}

TEST(ObstacleTest, WithoutAnExplosionItVanishesAtOnceSilentlyAndIsWholeWhenNextPlaced) {
    ObstacleScene s(true, 0.f);
    ShotAt(glm::vec3(0.f, 0.f, 300.f));
    s.h.StepFixed(1);
    EXPECT_FALSE(s.object->activeSelf());
    EXPECT_FALSE(s.h.log().Contains("Disabling Obstacles"));
    s.grid->ReturnToPool(*s.object);
    EXPECT_EQ(s.grid->SpawnFromPool(s.prefab, glm::vec3(0.f, 0.f, 900.f)), s.object);
    EXPECT_TRUE(s.Whole());
}

TEST(ObstacleTest, TwoBulletsInOneStepExplodeItOnce) {
    ObstacleScene s(true, 1.f);
    ShotAt(glm::vec3(0.f, 0.f, 290.f));
    ShotAt(glm::vec3(0.f, 0.f, 310.f));
    s.h.StepFixed(1);
    EXPECT_EQ(Lines(s.h.log(), "Metriod triggered with Bullet, Destroyed"), 1u);
    EXPECT_EQ(Lines(s.h.log(), "**$$ Disabling Obstacles"), 1u);
}

TEST(ObstacleTest, RecycledMidExplosionItComesBackWholeAndItsRestoreNoLongerRuns) {
    ObstacleScene s(true, 1.f);
    engine::GameObject& shot = ShotAt(glm::vec3(0.f, 0.f, 300.f));
    s.h.StepFixed(1);
    shot.SetActive(false);
    ASSERT_TRUE(s.Hidden());
    s.h.RunFor(0.3);

    // Its cell is refilled while the explosion plays: back to the pool, and out again.
    s.grid->ReturnToPool(*s.object);
    ASSERT_EQ(s.grid->SpawnFromPool(s.prefab, glm::vec3(0.f, 0.f, 1200.f)), s.object);
    EXPECT_TRUE(s.Whole());
    EXPECT_FALSE(s.obstacle->vfx_Explosion->isPlaying());

    // The old restore routine ended with the disabling: the placed obstacle stays.
    s.h.RunFor(2.0);
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_FALSE(s.h.log().Contains("**$$ Enabling Obstacles"));

    // And it can be shot again.
    ShotAt(glm::vec3(0.f, 0.f, 1200.f));
    s.h.StepFixed(1);
    EXPECT_EQ(Lines(s.h.log(), "Metriod triggered with Bullet, Destroyed"), 2u);
    EXPECT_TRUE(s.Hidden());
}

TEST(ObstacleTest, ANearMissZoneIsNotAHit) {
    ObstacleScene s(true, 1.f);
    ShotAt(glm::vec3(110.f, 0.f, 300.f));  // inside the right near-miss box only
    s.h.StepFixed(2);
    EXPECT_TRUE(s.Whole());
    EXPECT_FALSE(s.h.log().Contains("Metriod triggered"));
}

}  // namespace
}  // namespace game
