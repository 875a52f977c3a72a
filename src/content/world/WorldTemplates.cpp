#include "content/world/WorldTemplates.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/Bullets.h"
#include "gameplay/Heart.h"
#include "gameplay/Jala.h"
#include "gameplay/Kavach.h"
#include "gameplay/Obstacle.h"
#include "gameplay/grid/ObstacleSpawnPoints.h"

namespace game::content {

namespace {

/// Particles of the bullet's trail per second, and of the explosion's single burst.
constexpr float kTrailRate = 60.f;
constexpr int kExplosionBurst = 40;
/// The explosion emits at once; it lasts as long as its particles live.
constexpr float kExplosionEmission = 0.05f;

void BuildBullet(const WorldData::BulletTemplate& bullet, engine::GameObject& root) {
    root.SetTag("Bullet");
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.radius = bullet.radius;
    sphere.isTrigger = true;
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    engine::GameObject& trailObject = engine::GameObject::Create("Trail", &root.transform());
    auto& trail = trailObject.AddComponent<engine::ParticleSystem>();
    trail.loop = true;
    trail.duration = 1.f;
    trail.startLifetime = bullet.trailLifetime;
    trail.startSpeed = 0.f;
    trail.rateOverTime = kTrailRate;
    trail.playOnAwake = true;
    auto& bullets = root.AddComponent<Bullets>();
    bullets.speed = bullet.speed;
    bullets.range = bullet.range;
    bullets.withTrailVFX = bullet.withTrailVFX;
    bullets.bulletObj = &body;
    bullets.trailVFX = &trail;
}

void BuildObstacle(const WorldData::ObstacleTemplate& obstacle, engine::GameObject& root) {
    root.SetTag("Obstacle");
    engine::Collider* collider = nullptr;
    if (obstacle.shape == WorldData::ObstacleTemplate::Shape::Sphere) {
        auto& sphere = root.AddComponent<engine::SphereCollider>();
        sphere.radius = obstacle.radius;
        collider = &sphere;
    } else {
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.size = obstacle.size;
        collider = &box;
    }
    // No body: only the ships and bullets, which carry one, meet obstacles, and a bullet in a
    // near-miss zone must not reach the Obstacle as a hit.
    collider->isTrigger = true;

    engine::GameObject& zones = engine::GameObject::Create("NearMiss", &root.transform());
    zones.SetTag("NearMiss");
    for (float side : {-1.f, 1.f}) {
        auto& zone = zones.AddComponent<engine::BoxCollider>();
        zone.center = glm::vec3(side * obstacle.nearMiss.offsetX, 0.f, 0.f);
        zone.size = obstacle.nearMiss.size;
        zone.isTrigger = true;
    }

    auto& component = root.AddComponent<Obstacle>();
    component.isShootable = obstacle.shootable;
    component.obj_Model_Collider = collider;
    component.obj_Model_NearMissColliders = &zones;
    if (obstacle.shootable && obstacle.explosionLifetime > 0.f) {
        engine::GameObject& fx = engine::GameObject::Create("Explosion", &root.transform());
        fx.SetActive(false);  // shown while it plays
        auto& explosion = fx.AddComponent<engine::ParticleSystem>();
        explosion.loop = false;
        explosion.playOnAwake = false;
        explosion.duration = kExplosionEmission;
        explosion.startLifetime = obstacle.explosionLifetime;
        explosion.rateOverTime = 0.f;
        explosion.burstCount = kExplosionBurst;
        explosion.coneAngle = 180.f;
        component.vfx_Explosion = &explosion;
    }
}

void BuildSegment(const WorldData::WallTemplate& walls, engine::GameObject& root) {
    const float x = walls.innerX + walls.thickness / 2.f;
    for (const auto& [name, side] : {std::pair{"Wall_Left", -1.f}, std::pair{"Wall_Right", 1.f}}) {
        engine::GameObject& wall = engine::GameObject::Create(name, &root.transform());
        wall.SetTag("Walls");
        wall.transform().SetLocalPosition(glm::vec3(side * x, 0.f, 0.f));
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.size = glm::vec3(walls.thickness, walls.height, walls.length);
    }
}

void BuildPickup(const WorldData::PickupTemplate& pickup, engine::GameObject& root) {
    root.SetTag(pickup.tag);
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.radius = pickup.radius;
    sphere.isTrigger = true;
    if (pickup.tag == "C_Heart")
        root.AddComponent<Heart>();
    else if (pickup.tag == "C_Kavach")
        root.AddComponent<Kavach>();
    else if (pickup.tag == "C_Jala")
        root.AddComponent<Jala>();
}

void BuildChunk(const WorldData::ChunkTemplate& chunk, engine::GameObject& root) {
    auto& points = root.AddComponent<ObstacleSpawnPoints>();
    for (size_t i = 0; i < chunk.spawnPoints.size(); ++i) {
        engine::GameObject& point =
            engine::GameObject::Create("SpawnPoint_" + std::to_string(i), &root.transform());
        point.transform().SetLocalPosition(chunk.spawnPoints[i]);
        points.spawnPoints.emplace_back(&point.transform());
    }
}

}  // namespace

WorldTemplates::WorldTemplates(const WorldData::Templates& data) {
    all_.push_back(MakeBullet(data.bullet));
    for (const auto& obstacle : data.obstacles) all_.push_back(MakeObstacle(obstacle));
    for (const auto& segment : data.segments) all_.push_back(MakeSegment(segment, data.walls));
    for (const auto& pickup : data.pickups) all_.push_back(MakePickup(pickup));
    for (const auto& chunk : data.chunks) all_.push_back(MakeChunk(chunk));
}

const engine::Prefab* WorldTemplates::Find(std::string_view name) const {
    for (const engine::Prefab& prefab : all_)
        if (prefab.name == name) return &prefab;
    return nullptr;
}

std::vector<engine::Prefab> WorldTemplates::List(const std::vector<std::string>& names) const {
    std::vector<engine::Prefab> out;
    for (const std::string& name : names)
        if (const engine::Prefab* prefab = Find(name)) out.push_back(*prefab);
    return out;
}

engine::Prefab WorldTemplates::MakeBullet(const WorldData::BulletTemplate& bullet) {
    return {bullet.name, [bullet](engine::GameObject& root) { BuildBullet(bullet, root); }};
}

engine::Prefab WorldTemplates::MakeObstacle(const WorldData::ObstacleTemplate& obstacle) {
    return {obstacle.name, [obstacle](engine::GameObject& root) { BuildObstacle(obstacle, root); }};
}

engine::Prefab WorldTemplates::MakeSegment(const WorldData::SegmentTemplate& segment,
                                           const WorldData::WallTemplate& walls) {
    return {segment.name, [walls](engine::GameObject& root) { BuildSegment(walls, root); }};
}

engine::Prefab WorldTemplates::MakePickup(const WorldData::PickupTemplate& pickup) {
    return {pickup.name, [pickup](engine::GameObject& root) { BuildPickup(pickup, root); }};
}

engine::Prefab WorldTemplates::MakeChunk(const WorldData::ChunkTemplate& chunk) {
    return {chunk.name, [chunk](engine::GameObject& root) { BuildChunk(chunk, root); }};
}

}  // namespace game::content
