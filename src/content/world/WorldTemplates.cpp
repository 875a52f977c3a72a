#include "content/world/WorldTemplates.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/Visuals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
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

using Primitive = engine::MeshRenderer::Primitive;

// ---- Looks. Everything below only draws: meshes on the bullet's own children, and children
// named "Visual..." elsewhere, made after the template's own parts.

/// Distance between the points of the bullet's ribbon: at 700 units a second a new point is laid
/// every frame, so the ribbon follows the bullet without gaps.
constexpr float kTrailMinVertexDistance = 2.f;
/// The explosion's fireball and sparks: world units per second, particle sizes.
constexpr int kFireballBurst = 36;
constexpr float kFireballSpeed = 240.f;
constexpr float kFireballSize = 26.f;
constexpr int kSparkBurst = 24;
constexpr float kSparkSpeed = 450.f;
constexpr float kSparkSize = 8.f;
/// Floor slab thickness, grid line width and height, wall strip height.
constexpr float kFloorThickness = 10.f;
constexpr float kGridLineWidth = 6.f;
constexpr float kGridLineHeight = 2.f;
constexpr float kWallStripHeight = 14.f;
/// Lane borders drawn on the floor: the ship's lanes are 400 wide around the centre line.
constexpr float kLaneWidth = 400.f;
/// Barrier stripes across its faces.
constexpr float kStripeHeight = 16.f;
/// The ring under each of a chunk's spawn points.
constexpr float kPadDiameter = 180.f;

void AddBulletVisuals(const WorldData::BulletTemplate& bullet, engine::GameObject& body,
                      engine::GameObject& trailObject) {
    AddMesh(body, Primitive::Sphere, glm::vec3(2.f * bullet.radius), palette::kBulletCore);
    auto& ribbon = trailObject.AddComponent<engine::TrailRenderer>();
    ribbon.time = bullet.trailLifetime;
    ribbon.startWidth = 2.f * bullet.radius;
    ribbon.endWidth = 0.f;
    ribbon.startColor = palette::kTrailHead;
    ribbon.endColor = palette::kTrailTail;
    ribbon.minVertexDistance = kTrailMinVertexDistance;
}

/// A one-shot burst under the explosion object: it plays with the explosion (Play reaches the
/// children) and dies within the explosion's lifetime, so the obstacle's wait is unchanged.
void AddBurst(engine::GameObject& parent, const char* name, float lifetime, int count, float speed,
              float size, engine::Color colour) {
    engine::GameObject& go = AddVisualChild(parent, name);
    auto& burst = go.AddComponent<engine::ParticleSystem>();
    burst.loop = false;
    burst.playOnAwake = false;
    burst.duration = kExplosionEmission;
    burst.startLifetime = lifetime;
    burst.rateOverTime = 0.f;
    burst.burstCount = count;
    burst.coneAngle = 180.f;
    burst.startSpeed = speed;
    burst.startSize = size;
    burst.startColor = glm::vec4(colour.r, colour.g, colour.b, colour.a);
}

void AddObstacleVisuals(const WorldData::ObstacleTemplate& obstacle, engine::GameObject& root,
                        Obstacle& component, engine::GameObject* explosion) {
    engine::GameObject& look = AddVisualChild(root, "Visual_Model");
    engine::MeshRenderer* model = nullptr;
    if (obstacle.shape == WorldData::ObstacleTemplate::Shape::Sphere) {
        RegisterAsteroidMesh();
        model = &AddMesh(look, Primitive::Named, glm::vec3(2.f * obstacle.radius), palette::kRock);
        model->meshName = kAsteroidMeshName;
        model->materials = {palette::kRock, palette::kRockDark};
    } else {
        model = &AddMesh(look, Primitive::Box, obstacle.size, palette::kBarrier);
        // Glowing hazard stripes across the front and back, flush with the faces.
        // Every barrier copy names its stripes mesh: short, so that the name stays within the
        // string's own buffer and a copy costs no heap allocation.
        char name[64];
        std::snprintf(name, sizeof name, "bar:%gx%gx%g", obstacle.size.x, obstacle.size.y,
                      obstacle.size.z);
        auto& library = engine::MeshLibrary::Current();
        if (!library.Has(name)) {
            engine::Mesh stripes;
            const glm::vec3 h = 0.5f * obstacle.size;
            for (float y : {-0.45f * h.y, 0.45f * h.y})
                for (float z : {-h.z, h.z})
                    AddBox(stripes, {0.f, y, z}, {obstacle.size.x, kStripeHeight, 2.f}, 0);
            library.Add(name, std::make_shared<const engine::Mesh>(std::move(stripes)));
        }
        engine::GameObject& stripeObject = AddVisualChild(look, "Visual_Stripes");
        AddMesh(stripeObject, Primitive::Named, glm::vec3(1.f), palette::kBarrierStripe).meshName =
            name;
    }
    // The obstacle hides its model while it explodes.
    component.obj_Model = model;
    if (explosion) {
        const float life = obstacle.explosionLifetime;
        AddBurst(*explosion, "Visual_Fireball", 0.6f * life, kFireballBurst, kFireballSpeed,
                 kFireballSize, palette::kExplosion);
        AddBurst(*explosion, "Visual_Sparks", life, kSparkBurst, kSparkSpeed, kSparkSize,
                 palette::kBulletCore);
    }
}

/// The floor of a segment, lane borders and a seam line on a dark slab whose top is the walls'
/// foot; `variant` (0..2) changes the shade and the cross lines so the segments can be told
/// apart as they stream past.
engine::MeshPtr FloorMesh(const WorldData::WallTemplate& walls, int variant) {
    engine::Mesh m;
    const float width = 2.f * (walls.innerX + walls.thickness);
    const float top = -0.5f * walls.height;
    AddBox(m, {0.f, top - 0.5f * kFloorThickness, 0.f}, {width, kFloorThickness, walls.length}, 0);
    const float lineY = top + 0.5f * kGridLineHeight;
    for (float x = 0.5f * kLaneWidth; x < walls.innerX; x += kLaneWidth)
        for (float side : {-1.f, 1.f})
            AddBox(m, {side * x, lineY, 0.f}, {kGridLineWidth, kGridLineHeight, walls.length}, 1);
    const float crossWidth = 2.f * walls.innerX;
    AddBox(m, {0.f, lineY, -0.5f * walls.length + 0.5f * kGridLineWidth},
           {crossWidth, kGridLineHeight, kGridLineWidth}, 1);
    if (variant == 1)
        AddBox(m, {0.f, lineY, 0.f}, {crossWidth, kGridLineHeight, kGridLineWidth}, 1);
    if (variant == 2)
        for (float z : {-0.25f * walls.length, 0.25f * walls.length})
            AddBox(m, {0.f, lineY, z}, {crossWidth, kGridLineHeight, 0.5f * kGridLineWidth}, 1);
    return std::make_shared<const engine::Mesh>(std::move(m));
}

/// A wall the size of its collider with glowing strips along its inner face (towards +x when
/// `innerSide` is 1) near the top and the foot, and a post at the segment's seam.
engine::MeshPtr WallMesh(const WorldData::WallTemplate& walls, float innerSide) {
    engine::Mesh m;
    AddBox(m, glm::vec3(0.f), {walls.thickness, walls.height, walls.length}, 0);
    const float faceX = innerSide * 0.5f * walls.thickness;
    for (float y : {0.4f * walls.height, -0.4f * walls.height})
        AddBox(m, {faceX, y, 0.f}, {4.f, kWallStripHeight, walls.length}, 1);
    AddBox(m, {faceX, 0.f, -0.5f * walls.length + 0.5f * kWallStripHeight},
           {4.f, walls.height, kWallStripHeight}, 1);
    return std::make_shared<const engine::Mesh>(std::move(m));
}

void AddSegmentVisuals(const WorldData::SegmentTemplate& segment,
                       const WorldData::WallTemplate& walls, engine::GameObject& root) {
    auto& library = engine::MeshLibrary::Current();
    const int variant =
        segment.name.empty() ? 0 : static_cast<unsigned char>(segment.name.back()) % 3;
    const std::string floorName = "floor:" + std::to_string(variant);
    if (!library.Has(floorName)) library.Add(floorName, FloorMesh(walls, variant));
    engine::GameObject& floor = AddVisualChild(root, "Visual_Floor");
    auto& floorRenderer = AddMesh(floor, Primitive::Named, glm::vec3(1.f), palette::kFloor);
    floorRenderer.meshName = floorName;
    floorRenderer.materials = {variant == 2 ? palette::kFloorAlt : palette::kFloor,
                               palette::kGridLine};

    const float x = walls.innerX + walls.thickness / 2.f;
    for (const auto& [name, side] :
         {std::pair{"Visual_WallLeft", -1.f}, std::pair{"Visual_WallRight", 1.f}}) {
        const std::string meshName = side < 0.f ? "wall:left" : "wall:right";
        if (!library.Has(meshName)) library.Add(meshName, WallMesh(walls, -side));
        engine::GameObject& wall = AddVisualChild(root, name, {side * x, 0.f, 0.f});
        auto& r = AddMesh(wall, Primitive::Named, glm::vec3(1.f), palette::kWall);
        r.meshName = meshName;
        r.materials = {palette::kWall, palette::kWallGlow};
    }
}

/// Mesh and core of each pick-up kind: a see-through shell the size of the trigger around a
/// solid core whose shape and colour name the kind.
void AddPickupVisuals(const WorldData::PickupTemplate& pickup, engine::GameObject& root) {
    const engine::Color colour = PickupColor(pickup.tag);
    const float d = 2.f * pickup.radius;
    engine::GameObject& shell = AddVisualChild(root, "Visual_Shell");
    AddMesh(shell, Primitive::Sphere, glm::vec3(d), colour.WithAlpha(0.3f));
    engine::GameObject& core = AddVisualChild(root, "Visual_Core");
    const engine::Color bright(colour.r * 1.6f, colour.g * 1.6f, colour.b * 1.6f);
    const glm::quat upright = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    RegisterPickupMeshes();
    if (pickup.tag == "C_Heart") {
        AddMesh(core, Primitive::Named, glm::vec3(0.75f * d), bright).meshName = kHeartMeshName;
    } else if (pickup.tag == "C_Kavach") {
        // A shield disc facing the ship.
        core.transform().SetLocalRotation(upright);
        AddMesh(core, Primitive::Cylinder, {0.7f * d, 0.06f * d, 0.7f * d}, bright);
    } else if (pickup.tag == "C_Bullet") {
        // A round of ammunition standing up.
        AddMesh(core, Primitive::Capsule, glm::vec3(0.3f * d), bright);
    } else if (pickup.tag == "C_Jala") {
        // The heat reducer: a drop of coolant.
        AddMesh(core, Primitive::Named, glm::vec3(0.75f * d), bright).meshName = kDropMeshName;
    } else {
        AddMesh(core, Primitive::Named, glm::vec3(0.8f * d), bright).meshName = kStarMeshName;
    }
}

/// A faint ring on the floor under each spawn point, where the chunk's obstacles appear.
void AddChunkVisuals(const WorldData::ChunkTemplate& chunk, float floorY,
                     engine::GameObject& root) {
    for (size_t i = 0; i < chunk.spawnPoints.size(); ++i) {
        const glm::vec3 at(chunk.spawnPoints[i].x, floorY + kGridLineHeight,
                           chunk.spawnPoints[i].z);
        engine::GameObject& pad = AddVisualChild(root, "Visual_Pad_" + std::to_string(i), at);
        AddMesh(pad, Primitive::Cylinder, {kPadDiameter, 1.f, kPadDiameter},
                palette::kGridLine.WithAlpha(0.35f));
    }
}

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
    AddBulletVisuals(bullet, body, trailObject);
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
    engine::GameObject* explosionObject = nullptr;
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
        explosionObject = &fx;
    }
    AddObstacleVisuals(obstacle, root, component, explosionObject);
}

void BuildSegment(const WorldData::SegmentTemplate& segment, const WorldData::WallTemplate& walls,
                  engine::GameObject& root) {
    const float x = walls.innerX + walls.thickness / 2.f;
    for (const auto& [name, side] : {std::pair{"Wall_Left", -1.f}, std::pair{"Wall_Right", 1.f}}) {
        engine::GameObject& wall = engine::GameObject::Create(name, &root.transform());
        wall.SetTag("Walls");
        wall.transform().SetLocalPosition(glm::vec3(side * x, 0.f, 0.f));
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.size = glm::vec3(walls.thickness, walls.height, walls.length);
    }
    AddSegmentVisuals(segment, walls, root);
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
    AddPickupVisuals(pickup, root);
}

void BuildChunk(const WorldData::ChunkTemplate& chunk, float floorY, engine::GameObject& root) {
    auto& points = root.AddComponent<ObstacleSpawnPoints>();
    for (size_t i = 0; i < chunk.spawnPoints.size(); ++i) {
        engine::GameObject& point =
            engine::GameObject::Create("SpawnPoint_" + std::to_string(i), &root.transform());
        point.transform().SetLocalPosition(chunk.spawnPoints[i]);
        points.spawnPoints.emplace_back(&point.transform());
    }
    AddChunkVisuals(chunk, floorY, root);
}

}  // namespace

WorldTemplates::WorldTemplates(const WorldData::Templates& data) {
    all_.push_back(MakeBullet(data.bullet));
    for (const auto& obstacle : data.obstacles) all_.push_back(MakeObstacle(obstacle));
    for (const auto& segment : data.segments) all_.push_back(MakeSegment(segment, data.walls));
    for (const auto& pickup : data.pickups) all_.push_back(MakePickup(pickup));
    for (const auto& chunk : data.chunks)
        all_.push_back(MakeChunk(chunk, -0.5f * data.walls.height));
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
    return {segment.name,
            [segment, walls](engine::GameObject& root) { BuildSegment(segment, walls, root); }};
}

engine::Prefab WorldTemplates::MakePickup(const WorldData::PickupTemplate& pickup) {
    return {pickup.name, [pickup](engine::GameObject& root) { BuildPickup(pickup, root); }};
}

engine::Prefab WorldTemplates::MakeChunk(const WorldData::ChunkTemplate& chunk, float floorY) {
    return {chunk.name,
            [chunk, floorY](engine::GameObject& root) { BuildChunk(chunk, floorY, root); }};
}

}  // namespace game::content
