#pragma once
// The look of the run: the shared palette and the helpers the templates use to hang meshes on
// their objects.
//
// Anything made only to be drawn sits on a child object whose name starts with "Visual", with
// no collider and no tag, added after the template's own children; so drawing never changes
// what the physics, the tags or a lookup by name see.
//
//   engine::GameObject& look = AddVisualChild(root, "Visual_Model");
//   AddMesh(look, engine::MeshRenderer::Primitive::Sphere, glm::vec3(2.f * radius),
//           palette::kHeart);
//
// The renderer shades each face as colour x (ambient + light), clamped to 1, so a colour whose
// channels go above 1 stays bright on faces turned away from the light: that is how the glowing
// parts (wall strips, exhausts, pick-up cores) are made without an emissive material.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"

namespace game::content {

namespace palette {
// Level segments: a dark floor with faint grid lines between glowing side walls.
inline constexpr engine::Color kFloor{0.05f, 0.06f, 0.11f};
inline constexpr engine::Color kFloorAlt{0.07f, 0.05f, 0.12f};
inline constexpr engine::Color kGridLine{0.25f, 0.55f, 1.1f};
inline constexpr engine::Color kWall{0.08f, 0.1f, 0.2f};
inline constexpr engine::Color kWallGlow{0.5f, 2.2f, 3.f};

// Obstacles.
inline constexpr engine::Color kRock{0.48f, 0.4f, 0.34f};
inline constexpr engine::Color kRockDark{0.3f, 0.25f, 0.22f};
inline constexpr engine::Color kBarrier{0.55f, 0.12f, 0.1f};
inline constexpr engine::Color kBarrierStripe{2.4f, 1.3f, 0.25f};
/// Particles are not lit: their colours stay within 0..1.
inline constexpr engine::Color kExplosion{1.f, 0.55f, 0.15f, 0.9f};
inline constexpr engine::Color kSpark{1.f, 0.9f, 0.55f, 1.f};

// Pick-ups, one colour per kind.
inline constexpr engine::Color kHeart{1.f, 0.12f, 0.2f};
inline constexpr engine::Color kKavach{0.1f, 1.f, 1.f};
inline constexpr engine::Color kBulletPickup{0.85f, 1.f, 0.15f};
inline constexpr engine::Color kJala{0.15f, 0.4f, 1.f};
inline constexpr engine::Color kStar{1.f, 0.6f, 0.05f};

// The bullet and its trail.
inline constexpr engine::Color kBulletCore{2.5f, 2.2f, 1.f};
inline constexpr engine::Color kTrailHead{1.f, 0.85f, 0.3f, 0.9f};
inline constexpr engine::Color kTrailTail{1.f, 0.35f, 0.05f, 0.f};
}  // namespace palette

/// Every object made only to be drawn has a name starting with this.
inline constexpr std::string_view kVisualPrefix = "Visual";

/// True for an object made only to be drawn (its name starts with kVisualPrefix).
bool IsVisualObject(const engine::GameObject& go);

/// A new child of `parent` named `name` (which should start with kVisualPrefix) at
/// `localPosition`, the last of its siblings.
engine::GameObject& AddVisualChild(engine::GameObject& parent, std::string_view name,
                                   glm::vec3 localPosition = glm::vec3(0.f));

/// A MeshRenderer on `go` showing `primitive` scaled to `size` in one colour.
engine::MeshRenderer& AddMesh(engine::GameObject& go, engine::MeshRenderer::Primitive primitive,
                              glm::vec3 size, engine::Color colour);

/// Adds an axis-aligned box of `size` centred at `centre` to `mesh`, faces in `material`.
void AddBox(engine::Mesh& mesh, glm::vec3 centre, glm::vec3 size, int material);

/// The colour of the pick-up tagged `tag` ("C_Heart", ...); white for an unknown tag.
engine::Color PickupColor(std::string_view tag);

/// Name of the asteroid's rock mesh in the MeshLibrary.
inline constexpr const char* kAsteroidMeshName = "asteroid";
/// Pick-up cores with shapes of their own: a heart, a five-pointed star and a drop, each a flat
/// outline 1 unit across in the x-y plane (facing the ship), 0.35 units thick.
inline constexpr const char* kHeartMeshName = "pickup:heart";
inline constexpr const char* kStarMeshName = "pickup:star";
inline constexpr const char* kDropMeshName = "pickup:drop";
/// A lumpy low-poly rock fitting inside a sphere of diameter 1 (so a renderer size of twice the
/// collider's radius keeps it within the collider); material 0 rock, 1 darker patches. The same
/// every time: its bumps come from a fixed seed of the shared generator, whose state is put back.
engine::Mesh MakeAsteroidMesh();
/// Adds the asteroid mesh to the current app's MeshLibrary unless it is there already.
void RegisterAsteroidMesh();
/// An outline (seen from +z, every point visible from the origin) extruded along z.
engine::Mesh MakeExtrudedMesh(const std::vector<glm::vec2>& outline, float depth);
/// Adds the heart, star and drop meshes to the current mesh library (once).
void RegisterPickupMeshes();

}  // namespace game::content
