// The look of the run's templates and ships: every template shows something, what only draws
// never collides or retags, the meshes match the colliders the player meets, each pick-up kind
// has its own colour, and each ship its own deterministic mesh.

#include "content/Visuals.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShipVisuals.h"
#include "content/world/WorldData.h"
#include "content/world/WorldTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/util/Random.h"
#include "gameplay/Obstacle.h"

namespace game::content {
namespace {

using engine::MeshRenderer;

// A failed load is recorded as a test failure, but the caller still gets a default-constructed
// world. Returning a value rules out ASSERT here, and it lets this function serve as a member
// initializer in Instantiated.
WorldData LoadWorld() {
    std::string error;
    std::optional<WorldData> world = WorldData::Load(error);
    EXPECT_TRUE(world.has_value()) << error;
    return world.value_or(WorldData{});
}

/// Visits `root` and all its descendants.
void Walk(engine::GameObject& root, const std::function<void(engine::GameObject&)>& fn) {
    // A parent is visited before its children, and `root` itself counts as visited, so checks made
    // through Walk cover the template's root too.
    fn(root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        Walk(root.transform().GetChild(i)->gameObject(), fn);
}

// `path` is looked up relative to `root`. The result is null when nothing is found there, so tests
// can assert on a missing child by name.
engine::GameObject* Child(engine::GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

/// The extent of what `r` draws, in its object's space.
glm::vec3 DrawnExtent(const MeshRenderer& r) {
    // Takes the mesh's bounding box and scales it per axis by the renderer's size; the object's
    // own transform scale is left out. A mesh 2 wide on a renderer of size 15 gives 30. With no
    // mesh the extent is zero, which makes the lower bounds in the tests fail instead of
    // dereferencing null.
    const engine::MeshPtr mesh = r.ResolveMesh();
    if (!mesh) return glm::vec3(0.f);
    return (mesh->boundsMax() - mesh->boundsMin()) * r.size;
}

// One live instance of every world template in a headless scene. The constructor body needs the
// harness and the loaded world, so both are members initialized before it runs. `roots` holds
// borrowed pointers in the order of the template list, and they are of use only while the scene in
// `h` lives.
struct Instantiated {
    engine::testing::Harness h;
    WorldData world = LoadWorld();
    std::vector<engine::GameObject*> roots;

    Instantiated() {
        // The template set is a local: it is needed only while the instances are being made, and
        // the tests work on those instances afterwards.
        const WorldTemplates templates(world.templates);
        h.BuildScene([&] {
            for (const engine::Prefab& prefab : templates.all())
                roots.push_back(&engine::Instantiate(prefab));
        });
        // Tests see the objects after one step of the harness, not in the state Instantiate left
        // them.
        h.Step(1);
    }

    engine::GameObject& Root(const std::string& name) {
        for (engine::GameObject* root : roots)
            if (root->name() == name) return *root;
        ADD_FAILURE() << "no template " << name;
        return *roots.front();
    }
};

// The assertion on `roots` comes first because an empty list would let the loop pass without
// checking anything. Having a renderer is not enough: its mesh must also resolve, or the object
// would be invisible.
TEST(WorldVisualsTest, EveryTemplateShowsAtLeastOneMesh) {
    Instantiated scene;
    ASSERT_FALSE(scene.roots.empty());
    for (engine::GameObject* root : scene.roots) {
        SCOPED_TRACE(root->name());
        EXPECT_FALSE(root->GetComponentsInChildren<MeshRenderer>().empty());
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
            EXPECT_NE(r->ResolveMesh(), nullptr) << r->gameObject().name() << " draws nothing";
    }
}

// Works in two passes: the roots must keep the tags gameplay expects, then the whole tree of each
// template is walked to see that the drawing parts add neither tags nor colliders.
TEST(WorldVisualsTest, WhatOnlyDrawsCarriesNoColliderAndNoTag) {
    Instantiated scene;
    // The tags the templates' roots must keep.
    const WorldData::Templates& t = scene.world.templates;
    // Expected tag by template name. Pick-ups carry the tag given in the world data, since each
    // kind has its own, while obstacles share one, and segments and chunks stay untagged.
    std::vector<std::pair<std::string, std::string>> rootTags = {{t.bullet.name, "Bullet"}};
    for (const auto& o : t.obstacles) rootTags.emplace_back(o.name, "Obstacle");
    for (const auto& p : t.pickups) rootTags.emplace_back(p.name, p.tag);
    for (const auto& s : t.segments) rootTags.emplace_back(s.name, "Untagged");
    for (const auto& c : t.chunks) rootTags.emplace_back(c.name, "Untagged");
    for (const auto& [name, tag] : rootTags) EXPECT_EQ(scene.Root(name).tag(), tag) << name;

    for (engine::GameObject* root : scene.roots) {
        int visuals = 0;
        Walk(*root, [&](engine::GameObject& go) {
            SCOPED_TRACE(root->name() + "/" + go.name());
            // The collider search includes descendants, so a collider hung anywhere below a visual
            // object fails, even on a child that is not itself counted as visual.
            if (IsVisualObject(go)) {
                ++visuals;
                EXPECT_EQ(go.tag(), "Untagged");
                EXPECT_EQ(go.GetComponentInChildren<engine::Collider>(true), nullptr);
            }
            // A mesh never sits on something the ships or bullets can touch.
            if (go.GetComponent<MeshRenderer>()) {
                // Covers objects that IsVisualObject does not accept as well. Only the same object
                // is examined, so a mesh on a child of a collider's object is fine, and that is
                // how the obstacles are arranged.
                EXPECT_EQ(go.GetComponent<engine::Collider>(), nullptr);
            }
        });
        // The bullet is exempt from the count: its mesh and trail sit on children called "Body"
        // and "Trail".
        if (root->name() != t.bullet.name) {
            EXPECT_GT(visuals, 0) << root->name();
        }
    }
}

// Compares what is drawn with the collider sizes read from the live instances, so a change to
// either side alone shows up. The ASSERT checks end the whole test at the first missing part,
// leaving later templates unchecked in that run.
TEST(WorldVisualsTest, MeshesMatchTheCollidersTheyStandFor) {
    Instantiated scene;
    const WorldData::Templates& t = scene.world.templates;

    for (const auto& o : t.obstacles) {
        SCOPED_TRACE(o.name);
        engine::GameObject& root = scene.Root(o.name);
        engine::GameObject* look = Child(root, "Visual_Model");
        ASSERT_NE(look, nullptr);
        auto* model = look->GetComponent<MeshRenderer>();
        ASSERT_NE(model, nullptr);
        // The obstacle hides this very renderer while it explodes.
        EXPECT_EQ(root.GetComponent<Obstacle>()->obj_Model.get(), model);
        const glm::vec3 extent = DrawnExtent(*model);
        // A rock is uneven, so its bounding box need not fill the sphere, but it may not stick out
        // of it. With a radius of 10 the diameter is 20, and each axis must measure between 16 and
        // 20.01.
        if (o.shape == WorldData::ObstacleTemplate::Shape::Sphere) {
            const float d = 2.f * root.GetComponent<engine::SphereCollider>()->radius;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(extent[axis], d + 0.01f);
                EXPECT_GE(extent[axis], 0.8f * d);
            }
        } else {
            // Box obstacles get no such leeway: every axis must equal the collider's size to
            // within 0.01.
            const glm::vec3 box = root.GetComponent<engine::BoxCollider>()->size;
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], box[axis], 0.01f);
        }
    }

    for (const auto& p : t.pickups) {
        SCOPED_TRACE(p.name);
        engine::GameObject& root = scene.Root(p.name);
        // The shell stands for the trigger itself, so it must be as large as the collider's
        // diameter on all three axes.
        const float d = 2.f * root.GetComponent<engine::SphereCollider>()->radius;
        engine::GameObject* shell = Child(root, "Visual_Shell");
        ASSERT_NE(shell, nullptr);
        const glm::vec3 extent = DrawnExtent(*shell->GetComponent<MeshRenderer>());
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], d, 0.01f);
    }

    for (const auto& s : t.segments) {
        SCOPED_TRACE(s.name);
        engine::GameObject& root = scene.Root(s.name);
        for (const auto& [wallName, lookName] : {std::pair{"Wall_Left", "Visual_WallLeft"},
                                                 std::pair{"Wall_Right", "Visual_WallRight"}}) {
            engine::GameObject* wall = Child(root, wallName);
            engine::GameObject* look = Child(root, lookName);
            // Both objects are dereferenced below, so a missing wall or look has to stop the test
            // here.
            ASSERT_TRUE(wall && look);
            EXPECT_EQ(look->transform().position(), wall->transform().position());
            const glm::vec3 box = wall->GetComponent<engine::BoxCollider>()->size;
            const glm::vec3 extent = DrawnExtent(*look->GetComponent<MeshRenderer>());
            // The glowing strips stand a little proud of the inner face, nothing more.
            EXPECT_GE(extent.x, box.x);
            // Only the x axis gets this allowance. A collider 10 thick may be drawn 10 to 14
            // thick, while height and length must match to within 0.01.
            EXPECT_LE(extent.x, box.x + 4.f);
            EXPECT_NEAR(extent.y, box.y, 0.01f);
            EXPECT_NEAR(extent.z, box.z, 0.01f);
        }
        // The floor spans the corridor wall to wall, its top at the walls' foot.
        engine::GameObject* floor = Child(root, "Visual_Floor");
        ASSERT_NE(floor, nullptr);
        // Reads the mesh's bounds directly instead of through DrawnExtent, because the position of
        // the top matters and not just the extent. The mesh must therefore be built at full size,
        // with its height already in its own coordinates.
        const engine::MeshPtr mesh = floor->GetComponent<MeshRenderer>()->ResolveMesh();
        ASSERT_NE(mesh, nullptr);
        // The thickness of both walls is included: with innerX 50 and thickness 5 the floor must
        // be 110 wide, so no gap opens under the walls.
        EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x,
                    2.f * (t.walls.innerX + t.walls.thickness), 0.01f);
        EXPECT_NEAR(mesh->boundsMax().z - mesh->boundsMin().z, t.walls.length, 0.01f);
        // The walls' foot lies half their height below zero. For walls 40 high the floor's top
        // must be between -20 and -15.
        EXPECT_LE(mesh->boundsMax().y, -0.5f * t.walls.height + 5.f);
        EXPECT_GE(mesh->boundsMax().y, -0.5f * t.walls.height);
    }

    engine::GameObject& bullet = scene.Root(t.bullet.name);
    auto* body = Child(bullet, "Body")->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Only the width is held to the collider's diameter; the body's other axes are not compared
    // here.
    EXPECT_NEAR(DrawnExtent(*body).x, 2.f * t.bullet.radius, 0.01f);
    auto* trail = Child(bullet, "Trail")->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, t.bullet.trailLifetime);
}

TEST(WorldVisualsTest, EachPickupKindHasItsOwnColour) {
    // Each rule compares channels by ratio instead of fixing a colour, so shades can be tuned
    // without touching the test. The rules are not exclusive: red 1, green 0.8, blue 0.2 satisfies
    // both C_Star and C_Bullet. That is why the colours are also compared with one another below.
    struct Case {
        const char* tag;
        std::function<bool(const engine::Color&)> looksRight;
    };
    const Case cases[] = {
        {"C_Heart", [](const engine::Color& c) { return c.r > 2.f * c.g && c.r > 2.f * c.b; }},
        {"C_Kavach", [](const engine::Color& c) { return c.g > 2.f * c.r && c.b > 2.f * c.r; }},
        {"C_Bullet", [](const engine::Color& c) { return c.r > 2.f * c.b && c.g > 2.f * c.b; }},
        {"C_Jala", [](const engine::Color& c) { return c.b > 2.f * c.r && c.b > 1.5f * c.g; }},
        {"C_Star", [](const engine::Color& c) { return c.r > c.g && c.g > 2.f * c.b; }},
    };
    Instantiated scene;
    std::vector<engine::Color> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* root = nullptr;
        // If several pick-ups share the tag, the last one is examined; if none has it, the pointer
        // stays null and the test stops.
        for (const auto& p : scene.world.templates.pickups)
            if (p.tag == c.tag) root = &scene.Root(p.name);
        ASSERT_NE(root, nullptr);
        engine::GameObject* core = Child(*root, "Visual_Core");
        ASSERT_NE(core, nullptr);
        const engine::Color colour = core->GetComponent<MeshRenderer>()->MaterialColor(0);
        EXPECT_TRUE(c.looksRight(colour)) << colour.ToHex();
        // Comparing with the colours already seen covers each pair once. Two kinds fail only if
        // their colours are equal, not if they are merely close.
        for (const engine::Color& other : seen) EXPECT_NE(colour, other);
        seen.push_back(colour);
    }
}

TEST(WorldVisualsTest, AShotAsteroidHidesItsRockAndBurstsWithinItsExplosionTime) {
    Instantiated scene;
    // Any obstacle that can be shot and has an explosion time will do; the last one in the list is
    // used.
    const WorldData::ObstacleTemplate* asteroid = nullptr;
    for (const auto& o : scene.world.templates.obstacles)
        if (o.shootable && o.explosionLifetime > 0.f) asteroid = &o;
    ASSERT_NE(asteroid, nullptr);
    engine::GameObject& root = scene.Root(asteroid->name);
    auto* obstacle = root.GetComponent<Obstacle>();
    auto* rock = Child(root, "Visual_Model")->GetComponent<MeshRenderer>();
    // Without this starting condition, finding the rock disabled later would prove nothing about
    // the hit.
    ASSERT_TRUE(rock->enabled());

    engine::GameObject& shot = engine::GameObject::Create("Shot");
    shot.SetTag("Bullet");
    auto& shotSphere = shot.AddComponent<engine::SphereCollider>();
    shotSphere.radius = 6.f;
    obstacle->OnTriggerEnter(shotSphere);
    scene.h.Step(1);
    EXPECT_FALSE(rock->enabled());
    engine::GameObject* explosion = Child(root, "Explosion");
    ASSERT_NE(explosion, nullptr);
    // The limit is read from the obstacle's own explosion effect, so it follows the template's
    // data. With 1.5 seconds there, no added burst may have a longer particle lifetime.
    const float wait = obstacle->vfx_Explosion->startLifetime;
    int bursts = 0;
    for (auto* fx : explosion->GetComponentsInChildren<engine::ParticleSystem>()) {
        // Skips particle systems that are not visual objects, so that only the added bursts are
        // counted and measured.
        if (!IsVisualObject(fx->gameObject())) continue;
        ++bursts;
        EXPECT_TRUE(fx->isPlaying()) << fx->gameObject().name();
        EXPECT_LE(fx->startLifetime, wait) << fx->gameObject().name();
    }
    EXPECT_GT(bursts, 0);
}

// The state of the shared generator is compared around the first call, then a second mesh is
// compared with the first, vertex by vertex and exactly. The sizes are asserted equal beforehand
// because the loop indexes both meshes with one counter.
TEST(WorldVisualsTest, TheAsteroidRockIsTheSameEveryTimeAndLeavesTheGeneratorAlone) {
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::GetState();
    const engine::Mesh a = MakeAsteroidMesh();
    EXPECT_EQ(engine::Random::GetState(), before);
    const engine::Mesh b = MakeAsteroidMesh();
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    for (size_t i = 0; i < a.vertices().size(); ++i)
        EXPECT_EQ(a.vertices()[i].position, b.vertices()[i].position);
    EXPECT_GE(a.materialCount(), 2);
}

// ---- Ships.

struct ShipModel {
    // Borrowed pointers into the harness's scene. `renderer` stays null when the ship has no
    // "Visual_Ship" child with a mesh renderer, so tests assert on it before use.
    engine::GameObject* root = nullptr;
    MeshRenderer* renderer = nullptr;
};

// The tag and the gun point are set up before the visuals are added, so a test can tell whether
// adding them retagged the ship or pushed its own children back.
ShipModel BuildShip(engine::testing::Harness& h, int shipId) {
    ShipModel ship;
    h.BuildScene([&] {
        ship.root = &engine::GameObject::Create("Ship_" + std::to_string(shipId));
        ship.root->SetTag("Player");
        engine::GameObject::Create("GunPoint_L", &ship.root->transform());
        AddShipVisuals(*ship.root, shipId);
    });
    h.Step(1);
    if (engine::GameObject* body = Child(*ship.root, "Visual_Ship"))
        ship.renderer = body->GetComponent<MeshRenderer>();
    return ship;
}

// Copies the positions, so they can outlive the mesh and its library. Normals and materials are
// left out: ships that differ only in colour would compare equal.
std::vector<glm::vec3> Positions(const engine::Mesh& mesh) {
    std::vector<glm::vec3> out;
    for (const auto& v : mesh.vertices()) out.push_back(v.position);
    return out;
}

TEST(ShipVisualsTest, ShipsZeroOneAndTwoHaveDifferentMeshes) {
    engine::testing::Harness h;
    std::vector<std::vector<glm::vec3>> meshes;
    for (int id : {0, 1, 2}) {
        const ShipModel ship = BuildShip(h, id);
        ASSERT_NE(ship.renderer, nullptr);
        // The name is spelled out here and obtained from ShipMeshName below, which pins the format
        // and makes sure the renderer and the library agree on one mesh.
        EXPECT_EQ(ship.renderer->meshName, "ship:" + std::to_string(id));
        const engine::MeshPtr mesh = engine::MeshLibrary::Current().Find(ShipMeshName(id));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(ship.renderer->ResolveMesh(), mesh);
        meshes.push_back(Positions(*mesh));
    }
    EXPECT_NE(meshes[0], meshes[1]);
    EXPECT_NE(meshes[0], meshes[2]);
    EXPECT_NE(meshes[1], meshes[2]);
}

// The inner block destroys the first harness before the second is created, so the second ship is
// built in a fresh app. Different seeds, 1 and 777, would expose a mesh that depended on the
// game's random sequence.
TEST(ShipVisualsTest, AShipLooksTheSameInEveryAppAndIsMadeOncePerApp) {
    std::vector<glm::vec3> first;
    {
        engine::testing::Harness h;
        engine::Random::InitState(1);
        const engine::Random::State before = engine::Random::GetState();
        BuildShip(h, 1);
        // Making the ship draws nothing from the game's sequence.
        EXPECT_EQ(engine::Random::GetState(), before);
        const engine::MeshPtr mesh = engine::MeshLibrary::Current().Find(ShipMeshName(1));
        ASSERT_NE(mesh, nullptr);
        first = Positions(*mesh);
        // A second ship with the same id must reuse the stored mesh: the library does not grow,
        // and the lookup returns the same pointer.
        const size_t meshes = engine::MeshLibrary::Current().size();
        BuildShip(h, 1);
        EXPECT_EQ(engine::MeshLibrary::Current().size(), meshes);
        EXPECT_EQ(engine::MeshLibrary::Current().Find(ShipMeshName(1)), mesh);
    }
    engine::testing::Harness h;
    engine::Random::InitState(777);
    BuildShip(h, 1);
    const engine::MeshPtr again = engine::MeshLibrary::Current().Find(ShipMeshName(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Positions(*again), first);
}

// Ids 0 to 2 are joined by 5, so the size limits and the plume count are also tried past the ships
// compared above. Each id gets its own harness.
TEST(ShipVisualsTest, AShipIsTheSizeOfTheShipAndEveryEngineGlows) {
    for (int id : {0, 1, 2, 5}) {
        SCOPED_TRACE(id);
        engine::testing::Harness h;
        const ShipModel ship = BuildShip(h, id);
        ASSERT_NE(ship.renderer, nullptr);
        const glm::vec3 extent = DrawnExtent(*ship.renderer);
        EXPECT_LE(extent.z, kShipVisualLength + 0.01f);
        EXPECT_LE(extent.x, kShipVisualMaxWidth + 0.01f);
        EXPECT_LE(extent.y, kShipVisualMaxHeight + 0.01f);
        // A lower bound as well, so that a tiny or empty mesh cannot pass by staying under the
        // maximum sizes.
        EXPECT_GE(extent.z, 0.5f * kShipVisualLength);
        EXPECT_EQ(ship.root->tag(), "Player");
        // The model's own children come first and stay where they were.
        EXPECT_EQ(ship.root->transform().GetChild(0)->gameObject().name(), "GunPoint_L");

        // The count is taken after clamping, so parameters out of range do not lead to a wrong
        // expectation. A clamped count of 2 calls for exactly two plumes.
        const int engines = ShipMeshParams(id).Clamped().engineCount;
        int plumes = 0;
        Walk(*ship.root, [&](engine::GameObject& go) {
            if (!IsVisualObject(go)) return;
            EXPECT_EQ(go.GetComponent<engine::Collider>(), nullptr) << go.name();
            EXPECT_EQ(go.tag(), "Untagged") << go.name();
            if (auto* fx = go.GetComponent<engine::ParticleSystem>()) {
                ++plumes;
                EXPECT_TRUE(fx->isPlaying());
                // Behind the ship, streaming backwards.
                EXPECT_LT(go.transform().localPosition().z, 0.f);
                // For a unit vector this allows a tilt of about 8 degrees from straight back.
                EXPECT_LT(go.transform().forward().z, -0.99f);
            }
        });
        EXPECT_EQ(plumes, engines);
    }
}

}  // namespace
}  // namespace game::content
